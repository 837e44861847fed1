#include "tools/skin-preview/preview_sheet.h"

#include "platform/win/gdi/gdi.h"
#include "platform/win/text/text.h"
#include "tools/skin-preview/label_text.h"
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
// Cells are drawn once on this colour first: any pixel that no longer has it was drawn.
constexpr TvoColor kProbeColour = 0xFF01FE02;
constexpr std::string_view kNothingMark = " (nothing)";
constexpr int kHeadingGap = 8;

struct TSheetFonts {
    TLabelFont Heading{16, win::FW_BOLD};
    TLabelFont Title{12, win::FW_BOLD};
    TLabelFont Label{11, win::FW_NORMAL};
};

// Every cell is drawn by itself at the origin of a picture of its own size and then copied
// into place, as buffered controls paint: skin objects aligned to the whole of their parent
// are placed from the canvas origin, so an element drawn elsewhere on a larger canvas would not
// look the way a control shows it.
void DrawAlone(TvoTheme& theme, const TSheetCell& cell, TSize size, TvoColor backdrop,
               TvoBitmap& picture) {
    picture.SetSize(size.cx, size.cy);
    picture.Clear(backdrop);
    cell.Draw(theme, *picture.Canvas(), {0, 0, size.cx, size.cy});
}

bool DrawsSomething(TvoTheme& theme, const TSheetCell& cell, TSize size, TvoBitmap& scratch) {
    if (size.cx <= 0 || size.cy <= 0) {
        return false;
    }
    DrawAlone(theme, cell, size, kProbeColour, scratch);
    for (int y = 0; y < size.cy; ++y) {
        const TvoColor* line = scratch.GetScanLine(y);
        for (int x = 0; x < size.cx; ++x) {
            if (((line[x] ^ kProbeColour) & 0x00FFFFFF) != 0) {
                return true;
            }
        }
    }
    return false;
}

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

// The rows that drew something, with the cells that did not marked in their labels.
struct TProbedRows {
    std::vector<TSheetRow> Kept;
    std::vector<std::vector<bool>> DrewNothing;
    std::vector<std::string> Empty;
};

TProbedRows ProbeRows(TvoTheme& theme, std::vector<TSheetRow> rows, TvoBitmap& scratch) {
    TProbedRows probed;
    for (TSheetRow& row : rows) {
        std::vector<bool> nothing;
        for (const TSheetCell& cell : row.Cells) {
            nothing.push_back(!DrawsSomething(theme, cell, cell.Small, scratch) &&
                              !DrawsSomething(theme, cell, cell.Large, scratch));
        }
        if (std::all_of(nothing.begin(), nothing.end(), [](bool n) { return n; })) {
            probed.Empty.push_back(row.Title);
            continue;
        }
        for (std::size_t i = 0; i < row.Cells.size(); ++i) {
            if (nothing[i]) {
                row.Cells[i].Label += kNothingMark;
            }
        }
        probed.Kept.push_back(std::move(row));
        probed.DrewNothing.push_back(std::move(nothing));
    }
    return probed;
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

const TPlacedCell* TPreviewSheet::FindCell(std::string_view rowTitle,
                                           std::string_view label) const {
    for (const TPlacedRow& row : Rows) {
        if (row.Title != rowTitle) {
            continue;
        }
        for (const TPlacedCell& cell : row.Cells) {
            if (cell.Label == label) {
                return &cell;
            }
        }
    }
    return nullptr;
}

TvoColor SheetBackground(TvoTheme& theme) {
    return voColor(theme.Colors()->GetColor(qtcWindow), 255);
}

TPreviewSheet DrawPreviewSheet(TvoTheme& theme, const std::string& heading) {
    TvoBitmap scratch;
    scratch.SetSize(1, 1);
    TProbedRows probed = ProbeRows(theme, SheetRows(theme), scratch);

    const TSheetFonts fonts;
    const win::HDC measuringDc = scratch.DC();
    const auto measureWith = [measuringDc](const TLabelFont& font) {
        return [measuringDc, &font](std::string_view text, int wrapWidth) {
            return MeasureLabel(measuringDc, font, text, wrapWidth);
        };
    };
    const int textWidth = kMaxSheetWidth - 2 * kSheetMargin;
    const TSize headingSize = MeasureLabel(measuringDc, fonts.Heading, heading, textWidth);
    const TRect headingRect{kSheetMargin, kSheetMargin, kSheetMargin + textWidth,
                            kSheetMargin + headingSize.cy};
    const std::vector<TRowBox> boxes =
        LayOutRows(probed.Kept, headingRect.bottom + kHeadingGap, measureWith(fonts.Title),
                   measureWith(fonts.Label));

    int width = headingSize.cx + 2 * kSheetMargin;
    int bottom = headingRect.bottom + kHeadingGap;
    for (const TRowBox& box : boxes) {
        width = std::max<int>(width, box.Band.right);
        bottom = box.Band.bottom;
    }
    const std::string footer = probed.Empty.empty() ? "" : EmptyRowsText(probed.Empty);
    const TSize footerSize = MeasureLabel(measuringDc, fonts.Label, footer, textWidth);
    const TRect footerRect{kSheetMargin, bottom + kHeadingGap, kSheetMargin + textWidth,
                           bottom + kHeadingGap + footerSize.cy};
    if (!footer.empty()) {
        width = std::max<int>(width, footerSize.cx + 2 * kSheetMargin);
    }

    TPreviewSheet sheet;
    sheet.Picture = std::make_unique<TvoBitmap>();
    TvoBitmap& picture = *sheet.Picture;
    picture.SetSize(width, footerRect.bottom + kSheetMargin);
    picture.Clear(kPaper);
    const win::HDC dc = picture.DC();
    DrawLabel(dc, fonts.Heading, heading, headingRect, kInk);

    const TvoColor background = SheetBackground(theme);
    const int bandLeft = kSheetMargin + kTitleWidth + kSheetMargin / 2;
    for (std::size_t r = 0; r < boxes.size(); ++r) {
        const TRowBox& box = boxes[r];
        const TSheetRow& row = probed.Kept[r];
        picture.FillRect({bandLeft, box.Band.top + 1, width - kSheetMargin / 2, box.Band.bottom},
                         background);
        picture.FillRect({0, box.Band.bottom - 1, width, box.Band.bottom}, kRule);
        DrawLabel(dc, fonts.Title, row.Title, box.Title, kInk);

        TPlacedRow placed{row.Title, {}};
        for (std::size_t c = 0; c < row.Cells.size(); ++c) {
            const TSheetCell& cell = row.Cells[c];
            const TCellBox& cellBox = box.Cells[c];
            const bool nothing = probed.DrewNothing[r][c];
            DrawLabel(dc, fonts.Label, cell.Label, cellBox.Label, nothing ? kFaintInk : kLabelInk,
                      win::DT_CENTER);
            DrawInPlace(theme, cell, cellBox.Small, background, scratch, picture);
            DrawInPlace(theme, cell, cellBox.Large, background, scratch, picture);
            if (nothing) {
                Outline(picture, cellBox.Small, kEmptyOutline);
                Outline(picture, cellBox.Large, kEmptyOutline);
            }
            const std::size_t nameLength = cell.Label.size() - (nothing ? kNothingMark.size() : 0);
            placed.Cells.push_back(
                {cell.Label.substr(0, nameLength), cellBox.Small, cellBox.Large, nothing});
        }
        sheet.Rows.push_back(std::move(placed));
    }
    DrawLabel(dc, fonts.Label, footer, footerRect, kInk);
    sheet.EmptyRows = std::move(probed.Empty);
    return sheet;
}

} // namespace skin_preview
