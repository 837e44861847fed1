/*
 * Builds the preview picture in passes. The theme's rows are probed, and the kept rows get their
 * notes and marks. Every text is measured with a scratch bitmap's DC so LayOutRows can place it,
 * and only then is the picture sized, filled and drawn row by row. Each cell is painted alone into
 * that same scratch bitmap and copied into its box. Where each cell landed is recorded under its
 * unmarked title and label for FindRow and FindCell.
 */
#include "tools/skin-preview/preview_sheet.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/text/text.h"
#include "tools/skin-preview/label_text.h"
#include "tools/skin-preview/row_probe.h"
#include "tools/skin-preview/sheet_layout.h"

#include <algorithm>

namespace skin_preview {

using namespace vo;

namespace {

constexpr TvoColor kPaper = 0xFFFFFFFF;
constexpr TvoColor kRule = 0xFFD4D4D4;
constexpr TvoColor kEmptyOutline = 0xFFB4B4B4;
constexpr win::COLORREF kInk = win::RGB(0x20, 0x20, 0x20);
constexpr win::COLORREF kLabelInk = win::RGB(0x48, 0x48, 0x48);
constexpr win::COLORREF kFaintInk = win::RGB(0xA0, 0xA0, 0xA0);
constexpr std::string_view kNothingMark = " (nothing)";
constexpr int kHeadingGap = 8;

struct TSheetFonts {
    TLabelFont heading{16, win::FW_BOLD};
    TLabelFont title{12, win::FW_BOLD};
    TLabelFont label{11, win::FW_NORMAL};
};

// Sizes of zero or less draw nothing and leave the sheet as it is.
void DrawInPlace(TvoTheme& theme, const TSheetCell& cell, const TRect& rect, TvoColor backdrop,
                 TvoBitmap& scratch, TvoBitmap& sheet) {
    const TSize size{rect.right - rect.left, rect.bottom - rect.top};
    if (size.cx <= 0 || size.cy <= 0) {
        return;
    }
    DrawAlone(theme, cell, size, backdrop, scratch);
    win::BitBlt(sheet.DC(), rect.left, rect.top, size.cx, size.cy, scratch.DC(), 0, 0,
                win::SRCCOPY);
}

// The row as the sheet shows it: the titles of the rows folded into it in a note under its
// cells, and the cells that drew nothing marked.
TSheetRow ShownRow(const TProbedRow& probed) {
    // Folded rows "A" and "B" give the note "Looks the same: A; B". A cell "Hot" that drew nothing
    // is labelled "Hot (nothing)". drewNothing holds one entry per cell, in cell order.
    TSheetRow shown = probed.row;
    for (std::size_t i = 0; i < probed.sameAs.size(); ++i) {
        shown.note += (i == 0 ? "Looks the same: " : "; ") + probed.sameAs[i];
    }
    for (std::size_t i = 0; i < shown.cells.size(); ++i) {
        if (probed.drewNothing[i]) {
            shown.cells[i].label += kNothingMark;
        }
    }
    return shown;
}

std::string EmptyRowsText(const std::vector<std::string>& titles) {
    std::string text = "Defined, but drew nothing in any state (left off the sheet): ";
    for (std::size_t i = 0; i < titles.size(); ++i) {
        text += (i == 0 ? "" : "; ") + titles[i];
    }
    return text;
}

void Outline(TvoBitmap& picture, const TRect& r, TvoColor colour) {
    picture.FillRect({r.left, r.top, r.right, r.top + 1}, colour);
    picture.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, colour);
    picture.FillRect({r.left, r.top, r.left + 1, r.bottom}, colour);
    picture.FillRect({r.right - 1, r.top, r.right, r.bottom}, colour);
}

} // namespace

// The first row whose title or any folded title equals `title` wins; the pointer points into
// `rows`.
const TPlacedRow* TPreviewSheet::FindRow(std::string_view title) const {
    for (const TPlacedRow& row : rows) {
        if (row.title == title ||
            std::find(row.sameAs.begin(), row.sameAs.end(), title) != row.sameAs.end()) {
            return &row;
        }
    }
    return nullptr;
}

const TPlacedCell* TPreviewSheet::FindCell(std::string_view rowTitle,
                                           std::string_view label) const {
    const TPlacedRow* row = FindRow(rowTitle);
    if (row == nullptr) {
        return nullptr;
    }
    for (const TPlacedCell& cell : row->cells) {
        // Stored labels lack the " (nothing)" mark, so a cell is found by its plain state name.
        if (cell.label == label) {
            return &cell;
        }
    }
    return nullptr;
}

TvoColor SheetBackground(TvoTheme& theme) {
    return voColor(theme.Colors()->GetColor(qtcWindow), 255);
}

TPreviewSheet DrawPreviewSheet(TvoTheme& theme, const std::string& heading) {
    TProbedRows probed = ProbeRows(theme, SheetRows(theme));
    std::vector<TSheetRow> shown;
    for (const TProbedRow& row : probed.kept) {
        shown.push_back(ShownRow(row));
    }

    TvoBitmap scratch;
    // A 1x1 size gives the scratch bitmap a DC to measure text with; all measuring is done before
    // any cell is drawn into it.
    scratch.SetSize(1, 1);
    const TSheetFonts fonts;
    const win::HDC measuringDc = scratch.DC();
    // Each measurer refers to its font inside `fonts`, so it is only used within this call.
    const auto measureWith = [measuringDc](const TLabelFont& font) {
        return [measuringDc, &font](std::string_view text, int wrapWidth) {
            return MeasureLabel(measuringDc, font, text, wrapWidth);
        };
    };
    // With these constants, 1720 - 2 * 12 = 1696 pixels, the wrap width of both the heading and
    // the footer.
    const int textWidth = kMaxSheetWidth - 2 * kSheetMargin;
    const TSize headingSize = MeasureLabel(measuringDc, fonts.heading, heading, textWidth);
    const TRect headingRect{kSheetMargin, kSheetMargin, kSheetMargin + textWidth,
                            kSheetMargin + headingSize.cy};
    const std::vector<TRowBox> boxes =
        LayOutRows(shown, headingRect.bottom + kHeadingGap, measureWith(fonts.title),
                   measureWith(fonts.label));

    // The width becomes the widest of the heading, any band and the footer; with no kept rows
    // `bottom` stays just under the heading.
    int width = headingSize.cx + 2 * kSheetMargin;
    int bottom = headingRect.bottom + kHeadingGap;
    for (const TRowBox& box : boxes) {
        width = std::max<int>(width, box.band.right);
        bottom = box.band.bottom;
    }
    const std::string footer = probed.empty.empty() ? "" : EmptyRowsText(probed.empty);
    const TSize footerSize = MeasureLabel(measuringDc, fonts.label, footer, textWidth);
    const TRect footerRect{kSheetMargin, bottom + kHeadingGap, kSheetMargin + textWidth,
                           bottom + kHeadingGap + footerSize.cy};
    if (!footer.empty()) {
        width = std::max<int>(width, footerSize.cx + 2 * kSheetMargin);
    }

    TPreviewSheet sheet;
    sheet.picture = std::make_unique<TvoBitmap>();
    TvoBitmap& picture = *sheet.picture;
    picture.SetSize(width, footerRect.bottom + kSheetMargin);
    picture.Clear(kPaper);
    const win::HDC dc = picture.DC();
    DrawLabel(dc, fonts.heading, heading, headingRect, kInk);

    const TvoColor background = SheetBackground(theme);
    // Bands take the theme's background from just right of the title column (12 + 230 + 6 = 248)
    // to half a margin short of the edge, from one pixel below the band top; the rule then
    // overwrites the last line.
    const int bandLeft = kSheetMargin + kTitleWidth + kSheetMargin / 2;
    for (std::size_t r = 0; r < boxes.size(); ++r) {
        const TRowBox& box = boxes[r];
        // boxes, shown and probed.kept share one index: shown was built from kept in order, and
        // LayOutRows answers one box per row.
        const TProbedRow& row = probed.kept[r];
        picture.FillRect({bandLeft, box.band.top + 1, width - kSheetMargin / 2, box.band.bottom},
                         background);
        picture.FillRect({0, box.band.bottom - 1, width, box.band.bottom}, kRule);
        DrawLabel(dc, fonts.title, shown[r].title, box.title, kInk);
        DrawLabel(dc, fonts.label, shown[r].note, box.note, kLabelInk);

        TPlacedRow placed{row.row.title, row.sameAs, {}};
        for (std::size_t c = 0; c < row.row.cells.size(); ++c) {
            const TSheetCell& cell = row.row.cells[c];
            const TCellBox& cellBox = box.cells[c];
            const bool nothing = row.drewNothing[c];
            DrawLabel(dc, fonts.label, shown[r].cells[c].label, cellBox.label,
                      nothing ? kFaintInk : kLabelInk, win::DT_CENTER);
            // Both sizes stand on the theme's window colour, not the paper.
            DrawInPlace(theme, cell, cellBox.small, background, scratch, picture);
            DrawInPlace(theme, cell, cellBox.large, background, scratch, picture);
            // Outlined after drawing, so an empty box still shows its extent.
            if (nothing) {
                Outline(picture, cellBox.small, kEmptyOutline);
                Outline(picture, cellBox.large, kEmptyOutline);
            }
            placed.cells.push_back({cell.label, cellBox.small, cellBox.large, nothing});
        }
        sheet.rows.push_back(std::move(placed));
    }
    DrawLabel(dc, fonts.label, footer, footerRect, kInk);
    // Text leaves the alpha channel as it was; the written picture is opaque throughout.
    picture.SetAlpha(255);
    // Moved only now, because the footer text was built from these titles.
    sheet.emptyRows = std::move(probed.empty);
    return sheet;
}

} // namespace skin_preview
