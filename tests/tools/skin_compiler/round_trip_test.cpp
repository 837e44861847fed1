// Building through every filter: the file holds what the folder says, and unpacking a file the
// compiler wrote and building it again gives the same bytes. A file written by the skin library
// keeps its content through unpacking and building.
#include "skin/rv3/Theme_rv3objects.h"
#include "tests/skin/skin_fixture.h"
#include "tests/tools/skin_compiler/folder_fixture.h"

#include <gtest/gtest.h>

namespace skincompilertest {
namespace {

namespace fs = std::filesystem;

// Each test runs once per extension, and the extension of each file named by Out picks the filter,
// both for the compiler's build and for GetFilterByFileName in Load.
constexpr const char* kExtensions[] = {"uskn", "dskn", "xskn", "mskn"};

// Read through the filter alone, as the compiler's unpacking does.
std::unique_ptr<vo::TRvSkinSource> Load(const fs::path& file) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    vo::TRvSpanStream stream(bytes);
    auto source = std::make_unique<vo::TRvSkinSource>(nullptr);
    std::unique_ptr<vo::TRvSkinFilter> filter = vo::GetFilterByFileName(file.string())->NewFilter();
    // The source is attached before ReadSkin so that reading has somewhere to put the skin; the
    // filter is destroyed on return and only the source is handed back.
    filter->SetSkinSource(source.get());
    filter->ReadSkin(stream);
    return source;
}

// Walks only the files of `first`, so an extra file in `second` goes unnoticed; a missing
// counterpart stops this helper through ASSERT_TRUE, which in a void helper returns from the
// helper without ending the test.
void ExpectSameFiles(const fs::path& first, const fs::path& second) {
    for (const auto& entry : fs::directory_iterator(first)) {
        const fs::path other = second / entry.path().filename();
        ASSERT_TRUE(fs::exists(other)) << other;
        EXPECT_EQ(ReadBytes(entry.path()), ReadBytes(other)) << entry.path().filename();
    }
}

// Out joins stem and extension inside the scratch folder, e.g. stem "first" under parameter "dskn"
// gives scratch/first.dskn.
class RoundTrip : public ::testing::TestWithParam<const char*> {
protected:
    [[nodiscard]] fs::path Out(const TScratch& scratch, const std::string& stem) const {
        return scratch / (stem + "." + GetParam());
    }
};

// Both builds must write identical bytes, and unpacking the second file must reproduce the first
// unpacked folder, so unpack and build undo each other on what the compiler writes.
TEST_P(RoundTrip, UnpackingAndBuildingAgainGivesTheSameBytes) {
    const TScratch scratch;
    WriteFixtureFolder(scratch / "source");
    const fs::path first = Out(scratch, "first");
    const fs::path second = Out(scratch, "second");
    ASSERT_EQ(RunTool({"build", (scratch / "source").string(), first.string()}).status, 0);
    ASSERT_EQ(RunTool({"unpack", first.string(), (scratch / "unpacked").string()}).status, 0);
    const TRun rebuild = RunTool({"build", (scratch / "unpacked").string(), second.string()});
    ASSERT_EQ(rebuild.status, 0) << rebuild.errors;
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
    ASSERT_EQ(RunTool({"unpack", second.string(), (scratch / "again").string()}).status, 0);
    ExpectSameFiles(scratch / "unpacked", scratch / "again");
}

// The built file is read through Load rather than the unpack command, so these checks do not pass
// through the compiler's own reader.
TEST_P(RoundTrip, BuiltFileHoldsTheFolder) {
    const TScratch scratch;
    WriteFixtureFolder(scratch / "source");
    const fs::path file = Out(scratch, "skin");
    ASSERT_EQ(RunTool({"build", (scratch / "source").string(), file.string()}).status, 0);
    const std::unique_ptr<vo::TRvSkinSource> skin = Load(file);

    EXPECT_EQ(skin->SkinName(), "Fixture");
    EXPECT_EQ(skin->SkinVersion(), "1.0");
    EXPECT_EQ(skin->Author(), "Us");
    EXPECT_EQ(skin->AuthorURL(), "");

    ASSERT_EQ(skin->Bitmaps().Count(), 2);
    const vo::TvoBitmap& frame = *skin->Bitmaps().GetImage(0);
    const vo::TvoBitmap& glow = *skin->Bitmaps().GetImage(1);
    EXPECT_EQ(frame.Name(), "frame.bmp");
    // The magenta ring and the (127, 0, 127) pixel are the colour key in every filter.
    EXPECT_EQ(frame.GetPixel(0, 0), 0x007F007Fu);
    EXPECT_EQ(frame.GetPixel(11, 5), 0x007F007Fu);
    EXPECT_EQ(frame.GetPixel(6, 6), 0x007F007Fu);
    EXPECT_EQ(frame.GetPixel(3, 3), FramePixel(3, 3));
    // With no images.txt every filter gives frame the colour key and glow alpha blending; the next
    // test shows only the maximum filter storing these flags.
    EXPECT_TRUE(frame.Transparent());
    EXPECT_FALSE(frame.AlphaBlend());
    // Straight alpha survives the PNG both ways, the key pixel's colour under alpha 0 included.
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(glow.GetPixel(x, y), GlowPixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_TRUE(glow.Transparent());
    EXPECT_TRUE(glow.AlphaBlend());

    ASSERT_EQ(skin->GetCount(), 2);
    // The backslash is escaped in C++, so the name looked up is form\top.
    vo::TRvSkinObject* top = skin->GetObjectByName("form\\top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->MarginBottom(), 4);
    // The dynamic_cast yields null if Close was read back as any other class, which the next
    // assertion reports.
    auto* close = dynamic_cast<vo::TRvSystemButton*>(top->FindObjectByName("Close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->Action(), vo::sbaClose);
    EXPECT_EQ(close->Left(), 272);
    // Comparing addresses checks that the hot image points at the skin's own second image, not at
    // a copy of it.
    EXPECT_EQ(close->BitmapHot()->Bitmap(), &glow) << "bound by name, letter case ignored";
    const vo::TRvSkinObject* button = skin->GetObjectByName("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Font()->Style().Contains(vcl::fsBold));
    EXPECT_EQ(button->Font()->Charset(), vcl::DEFAULT_CHARSET);
    ASSERT_EQ(button->GetCount(), 1);
    EXPECT_EQ(button->GetObject(0)->ClassName(), "TRvButtonObject");

    EXPECT_EQ(skin->Colors().GetColor(vo::qtcCaptionNormal), 0x00C08040);
    EXPECT_TRUE(skin->Fonts().GetFont(vo::qtfCaptionTextNormal)->Style().Contains(vcl::fsBold));
}

// Only the maximum filter stores the two flags; the others leave them to the reader.
TEST_P(RoundTrip, FlagsOfImagesTxtReachOnlyTheMaximumFilter) {
    const TScratch scratch;
    WriteFixtureFolder(scratch / "source");
    // images.txt gives two flags per image, Transparent then AlphaBlend: with stored true (mskn)
    // frame 0 1 arrives as Transparent false and AlphaBlend true and glow 0 0 as AlphaBlend false,
    // while the other filters give the reader's values, the opposite of each flag checked.
    WriteText(scratch / "source" / "images.txt", "frame.bmp 0 1\nglow.png 0 0\n");
    const fs::path file = Out(scratch, "skin");
    ASSERT_EQ(RunTool({"build", (scratch / "source").string(), file.string()}).status, 0);
    const std::unique_ptr<vo::TRvSkinSource> skin = Load(file);
    const bool stored = std::string(GetParam()) == "mskn";
    EXPECT_EQ(skin->Bitmaps().GetImage(0)->Transparent(), !stored);
    EXPECT_EQ(skin->Bitmaps().GetImage(0)->AlphaBlend(), stored);
    EXPECT_EQ(skin->Bitmaps().GetImage(1)->AlphaBlend(), !stored);
}

// Objects with every kind of stored property, images with and without flags, changed tables.
TEST_P(RoundTrip, LibraryWrittenSkinKeepsItsContent) {
    const TScratch scratch;
    // The skin is made in memory by the library's test helper, so unpack starts from a file the
    // compiler never wrote.
    const std::unique_ptr<vo::TRvSkinSource> made = vo::testing::MakeSkin();
    // What the compiler refuses: margins wider than the hot image, a reference to no image.
    made->GetObjectByName("Button")->SetMarginRight(1);
    dynamic_cast<vo::TRvSysButtonSkinObject&>(*made->GetObjectByName("Close"))
        .BitmapDown()
        ->SetName("solid.bmp");
    const fs::path original = Out(scratch, "original");
    // SaveWith writes through the filter that the extension of `original` picks, the same one the
    // rebuild uses for `built`.
    const std::vector<std::uint8_t> bytes =
        vo::testing::SaveWith(*vo::GetFilterByFileName(original.string()), *made);
    WriteText(original, std::string(bytes.begin(), bytes.end()));
    const TRun unpack = RunTool({"unpack", original.string(), (scratch / "folder").string()});
    ASSERT_EQ(unpack.status, 0) << unpack.errors;
    const fs::path built = Out(scratch, "built");
    const TRun build = RunTool({"build", (scratch / "folder").string(), built.string()});
    ASSERT_EQ(build.status, 0) << build.errors;

    // Both files are compared as the filter reads them, through Load, rather than as raw bytes.
    const std::unique_ptr<vo::TRvSkinSource> before = Load(original);
    const std::unique_ptr<vo::TRvSkinSource> after = Load(built);
    EXPECT_EQ(after->SkinName(), before->SkinName());
    EXPECT_EQ(after->AuthorEMail(), before->AuthorEMail());
    ASSERT_EQ(after->Bitmaps().Count(), before->Bitmaps().Count());
    // Images are paired by index, so unpacking and building must keep their order.
    for (int i = 0; i < before->Bitmaps().Count(); ++i) {
        const vo::TvoBitmap& a = *before->Bitmaps().GetImage(i);
        const vo::TvoBitmap& b = *after->Bitmaps().GetImage(i);
        EXPECT_EQ(b.Name(), a.Name());
        EXPECT_EQ(vo::testing::PixelsOf(b), vo::testing::PixelsOf(a)) << a.Name();
        EXPECT_EQ(b.Transparent(), a.Transparent()) << a.Name();
        EXPECT_EQ(b.AlphaBlend(), a.AlphaBlend()) << a.Name();
    }
    ASSERT_EQ(after->GetCount(), before->GetCount());
    // Each object is reduced to bytes by ObjectBytes and paired by index; its name labels a
    // failure.
    for (int i = 0; i < before->GetCount(); ++i) {
        EXPECT_EQ(vo::testing::ObjectBytes(*after->GetObject(i)),
                  vo::testing::ObjectBytes(*before->GetObject(i)))
            << before->GetObject(i)->Name();
    }
    EXPECT_EQ(vo::testing::TableBytes(*after), vo::testing::TableBytes(*before));
}

// The name generator returns the extension, so each test appears four times, ending in uskn, dskn,
// xskn and mskn.
INSTANTIATE_TEST_SUITE_P(Filters, RoundTrip, ::testing::ValuesIn(kExtensions),
                         [](const auto& info) { return std::string(info.param); });

} // namespace
} // namespace skincompilertest
