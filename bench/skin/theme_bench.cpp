// Drawing through the skin-file theme: the frame of a 400 x 406 window (frame, caption text and
// three caption buttons, as the skinned form frame paints it) and one 75 x 23 push button, with a
// skin shaped like the embedded one: a 24-pixel caption bar cut from a 357 x 24 image, 4-pixel
// borders, 21 x 21 caption buttons and a button face of 30 x 22 cut by margins 13, 7, 12, 7.
#include "skin/rv3/Theme_rv3.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>

namespace {

using namespace vo;

std::unique_ptr<TvoBitmap> Gradient(const std::string& name, int width, int height, int hue) {
    auto bitmap = std::make_unique<TvoBitmap>();
    bitmap->SetName(name);
    bitmap->SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto shade = static_cast<std::uint32_t>(96 + 128 * y / height);
            const auto tint = static_cast<std::uint32_t>((hue + x) & 0xFF);
            bitmap->SetPixel(x, y, 0xFF000000u | shade << 16 | tint << 8 | shade);
        }
    }
    return bitmap;
}

template <class T> T* Part(TRvSkinObject& parent, const std::string& name, TRvAlign align) {
    auto* object = new T(&parent); // owned by the parent
    object->SetName(name);
    object->SetAlign(align);
    return object;
}

void Use(TRvBitmapLink* link, const std::string& image, const win::RECT& rect) {
    link->SetName(image);
    link->SetRect(rect);
}

std::unique_ptr<TRvSkinObject> MakeForm() {
    auto form = std::make_unique<TRvSkinObject>(nullptr);
    form->SetName("Form");
    form->SetKind(skForm);
    form->SetBoundsRect({0, 0, 300, 250});
    auto* top = Part<TRvSkinObject>(*form, "Top", saTop);
    top->SetHeight(24);
    auto* left = Part<TRvBitmapSkinObject>(*top, "TopLeft", saLeft);
    left->SetKind(skTopLeft);
    left->SetWidth(30);
    Use(left->Bitmap(), "topbar.bmp", {0, 0, 30, 24});
    auto* right = Part<TRvBitmapSkinObject>(*top, "TopRight", saRight);
    right->SetWidth(80);
    Use(right->Bitmap(), "topbar.bmp", {277, 0, 357, 24});
    auto* title = Part<TRvFormBitmapSkinObject>(*top, "TopCenter", saClient);
    title->SetKind(skTitle);
    title->SetTextMarginLeft(4);
    title->SetTextShiftSysIton(true);
    title->SetTextMarginRightStretch(true);
    Use(title->Bitmap(), "topbar.bmp", {30, 0, 277, 24});
    Use(title->InactiveBitmap(), "topbar.bmp", {30, 0, 277, 24});
    const std::tuple<const char*, TRvAction, int> buttons[] = {{"Close", sbaClose, 272},
                                                               {"Max", sbaMaximize, 250},
                                                               {"Restore", sbaRestore, 250},
                                                               {"Min", sbaMinimize, 228}};
    for (const auto& [name, action, place] : buttons) {
        auto* button = Part<TRvSysButtonSkinObject>(*top, name, saTopRight);
        button->SetAction(action);
        button->SetBoundsRect({place, 2, place + 21, 23});
        Use(button->Bitmap(), "Buttons.bmp", {0, 0, 21, 21});
        Use(button->BitmapHover(), "Buttons.bmp", {21, 0, 42, 21});
        Use(button->BitmapDown(), "Buttons.bmp", {42, 0, 63, 21});
    }
    for (const auto& [name, align, kind] :
         {std::tuple{"Bottom", saBottom, skBottom}, std::tuple{"Left", saLeft, skLeft},
          std::tuple{"Right", saRight, skRight}}) {
        auto* edge = Part<TRvBitmapSkinObject>(*form, name, align);
        edge->SetKind(kind);
        edge->SetBoundsRect({0, 0, 4, 4});
        Use(edge->Bitmap(), "border.bmp", {0, 0, 4, 4});
    }
    auto* client = Part<TRvSkinObject>(*form, "Client", saClient);
    client->SetKind(skClient);
    client->SetColor(0x00E8E8E8);
    form->AligningAll();
    return form;
}

std::unique_ptr<TRvSkinObject> MakeButton() {
    auto button = std::make_unique<TRvSkinObject>(nullptr);
    button->SetName("Button");
    button->SetBoundsRect({0, 0, 75, 23});
    auto* face = Part<TRvButtonObject>(*button, "Face", saClient);
    face->SetMarginLeft(13);
    face->SetMarginTop(7);
    face->SetMarginRight(12);
    face->SetMarginBottom(7);
    face->SetTileStyle(tsStretch);
    face->SetBorderTileStyle(tsStretch);
    Use(face->Bitmap(), "button.bmp", {0, 0, 30, 22});
    Use(face->BitmapHot(), "button.bmp", {30, 0, 60, 22});
    return button;
}

std::unique_ptr<TVoSkinFile> MakeTheme() {
    auto theme = std::make_unique<TVoSkinFile>();
    TRvSkinSource& skin = theme->LoadedSkin();
    skin.Bitmaps().Add(Gradient("topbar.bmp", 357, 24, 0));
    skin.Bitmaps().Add(Gradient("border.bmp", 12, 12, 40));
    skin.Bitmaps().Add(Gradient("Buttons.bmp", 230, 22, 80));
    skin.Bitmaps().Add(Gradient("button.bmp", 60, 22, 120));
    skin.Add(MakeForm());
    skin.Add(MakeButton());
    for (int i = 0; i < skin.GetCount(); ++i) {
        skin.GetObject(i)->SetBitmaps(&skin.Bitmaps());
        skin.GetObject(i)->AfterLoad();
    }
    theme->ResetTheme();
    return theme;
}

void BM_WindowFrame400x406(benchmark::State& state) {
    std::unique_ptr<TVoSkinFile> theme = MakeTheme();
    TvoBitmap surface;
    surface.SetSize(400, 406);
    TCanvas& canvas = *surface.Canvas();
    const TvoWindowButtons buttons{qwbClose, qwbMax, qwbMin};
    const TvoWindowInfo info = WindowInfo({0, 0, 400, 406}, TvoWindowDrawStates{qwdsActive},
                                          buttons, NullRect, "M640 Upgrade", false);
    const TRect title = theme->WindowGetTitleRect(qwscStandard, info, "default");
    for (auto _ : state) {
        theme->WindowDraw(qwscStandard, canvas, info, "default");
        theme->WindowDrawText(qwscStandard, canvas, info, title, "default");
        for (TvoWindowButtonClass button : {qwbClose, qwbMax, qwbMin}) {
            const TRect r = theme->WindowGetButtonRect(qwscStandard, info, button, "default");
            theme->WindowDrawButton(qwscStandard, canvas,
                                    WindowButtonInfo(r, button, qwbdsNormal, nullptr), "default");
        }
        benchmark::DoNotOptimize(surface.GetPixel(200, 10));
    }
}
BENCHMARK(BM_WindowFrame400x406);

void BM_PushButton75x23(benchmark::State& state) {
    std::unique_ptr<TVoSkinFile> theme = MakeTheme();
    TvoBitmap surface;
    surface.SetSize(75, 23);
    TCanvas& canvas = *surface.Canvas();
    const TvoButtonInfo info = ButtonInfo({0, 0, 75, 23}, qbdsNormal);
    for (auto _ : state) {
        theme->ButtonDraw(qbscButton, canvas, info, "default");
        benchmark::DoNotOptimize(surface.GetPixel(37, 11));
    }
}
BENCHMARK(BM_PushButton75x23);

} // namespace
