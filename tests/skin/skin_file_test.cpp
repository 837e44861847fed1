// Skin files: the four filters, the standard and maximum payloads, object records, look-ups by
// name and sign, tables derived from objects, and hostile input.
#include "platform/vcl/forms.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/sysutils.h"
#include "skin/rv3/Theme_rv3objects.h"
#include "skin/rv3/bounded_read.h"
#include "tests/skin/skin_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace vo {
namespace {

using namespace vo::testing;

// Any exception LoadFromStream throws reaches the caller unchanged, which the hostile-input tests
// count on through EXPECT_THROW.
std::unique_ptr<TRvSkinSource> Load(const std::vector<std::uint8_t>& bytes) {
    auto source = std::make_unique<TRvSkinSource>(nullptr);
    TRvSpanStream stream(bytes);
    source->LoadFromStream(stream);
    return source;
}

// Compares two sources object by object in index order: class names first, then each object's
// property bytes turned into text so a mismatch prints readably, then the table bytes and five
// header strings.
void ExpectSameObjectsAndTables(TRvSkinSource& expected, TRvSkinSource& actual) {
    ASSERT_EQ(actual.GetCount(), expected.GetCount());
    for (int i = 0; i < expected.GetCount(); ++i) {
        SCOPED_TRACE(expected.GetObject(i)->Name());
        EXPECT_EQ(actual.GetObject(i)->ClassName(), expected.GetObject(i)->ClassName());
        EXPECT_EQ(vcl::ObjectBinaryToText(ObjectBytes(*actual.GetObject(i))),
                  vcl::ObjectBinaryToText(ObjectBytes(*expected.GetObject(i))));
    }
    EXPECT_EQ(TableBytes(actual), TableBytes(expected));
    EXPECT_EQ(actual.SkinName(), expected.SkinName());
    EXPECT_EQ(actual.SkinVersion(), expected.SkinVersion());
    EXPECT_EQ(actual.Author(), expected.Author());
    EXPECT_EQ(actual.AuthorEMail(), expected.AuthorEMail());
    EXPECT_EQ(actual.AuthorURL(), expected.AuthorURL());
}

// Bytes in a stream: little-endian words and length-prefixed strings.
struct TBytes {
    vcl::TMemoryStream stream;
    // Writes a four-byte little-endian word and returns the builder, so calls chain in file order.
    TBytes& U32(std::uint32_t v) {
        vcl::WriteLE(stream, v);
        return *this;
    }
    TBytes& Str(const std::string& s) {
        WriteSkinString(stream, s);
        return *this;
    }
    // Writes the characters with no length prefix, unlike Str.
    TBytes& Raw(const std::string& s) {
        stream.WriteBuffer(s.data(), static_cast<std::int64_t>(s.size()));
        return *this;
    }
    // Five length-prefixed strings, the first two non-empty; every payload built in these tests
    // puts the image count word right after them.
    TBytes& Header() { return Str("Hand").Str("1").Str("").Str("").Str(""); }
    // Copies the whole stream, whatever its current position is.
    [[nodiscard]] std::vector<std::uint8_t> Bytes() const {
        return {stream.Bytes().begin(), stream.Bytes().end()};
    }
};

// A maximum-filter skin around a payload.
std::vector<std::uint8_t> MaximumSkin(const std::vector<std::uint8_t>& payload) {
    // The nine sign bytes are written as they are, then the payload deflated at the default level;
    // the inner scope destroys the compression stream after Finish, so all compressed bytes are in
    // stream before they are copied out.
    vcl::TMemoryStream stream;
    stream.WriteBuffer("_MCT\0QMLZ", 9);
    {
        TRvCompressionStream deflated(stream, kZlibDefaultLevel);
        deflated.WriteBuffer(payload.data(), static_cast<std::int64_t>(payload.size()));
        deflated.Finish();
    }
    return {stream.Bytes().begin(), stream.Bytes().end()};
}

// Five sign bytes including the NUL, then the payload copied unchanged from offset 5; a 10-byte
// payload gives a 15-byte skin.
std::vector<std::uint8_t> UncompressedSkin(const std::vector<std::uint8_t>& payload) {
    const std::string sign("_UCT\0", 5);
    std::vector<std::uint8_t> bytes(sign.begin(), sign.end());
    bytes.resize(sign.size() + payload.size());
    std::copy(payload.begin(), payload.end(), bytes.begin() + 5);
    return bytes;
}

TEST(SkinFile, MaximumFilterGivesBackImagesFlagsObjectsAndTablesExactly) {
    std::unique_ptr<TRvSkinSource> original = MakeSkin();
    const std::vector<std::uint8_t> bytes =
        SaveWith(TRvSkinFilterMaxCompression::StaticClass(), *original);
    // More than the nine sign bytes must be written, or no compressed payload follows.
    ASSERT_GT(bytes.size(), 9u);
    EXPECT_EQ(std::memcmp(bytes.data(), "_MCT\0QMLZ", 9), 0);
    std::unique_ptr<TRvSkinSource> loaded = Load(bytes);
    ASSERT_EQ(loaded->Bitmaps().Count(), original->Bitmaps().Count());
    for (int i = 0; i < original->Bitmaps().Count(); ++i) {
        const TvoBitmap& a = *original->Bitmaps().GetImage(i);
        const TvoBitmap& b = *loaded->Bitmaps().GetImage(i);
        SCOPED_TRACE(a.Name());
        EXPECT_EQ(b.Name(), a.Name());
        EXPECT_EQ(PixelsOf(b), PixelsOf(a));
        EXPECT_EQ(b.Transparent(), a.Transparent());
        EXPECT_EQ(b.AlphaBlend(), a.AlphaBlend());
    }
    // The near-magenta pixels stay as stored: the flags say that no scan is needed.
    EXPECT_EQ(loaded->Bitmaps().GetImage(0)->GetPixel(0, 0), kNearMagenta);
    ExpectSameObjectsAndTables(*original, *loaded);
    // The loaded Button face links to the loaded source's own image at index 1, which the pointer
    // comparison checks, not to an equal copy.
    TRvSkinObject* face = loaded->GetObjectByName("Button\\Face");
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(static_cast<TRvBitmapObject*>(face)->Bitmap()->Bitmap(),
              loaded->Bitmaps().GetImage(1));
}

TEST(SkinFile, StandardFiltersNormaliseImagesAndKeepEverythingElse) {
    struct Case {
        const TRvSkinFilterClass* filter;
        const char* sign;
    };
    const Case cases[] = {{&TRvSkinFilterUncompressed::StaticClass(), "_UCT"},
                          {&TRvSkinFilterCompressed::StaticClass(), "_DCT"},
                          {&TRvSkinFilterUltraCompressed::StaticClass(), "_TCT"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sign);
        std::unique_ptr<TRvSkinSource> original = MakeSkin();
        const std::vector<std::uint8_t> bytes = SaveWith(*c.filter, *original);
        EXPECT_EQ(std::memcmp(bytes.data(), c.sign, 5), 0);
        std::unique_ptr<TRvSkinSource> loaded = Load(bytes);
        // These filters rescan images on load: keyed pixels of the frame image become
        // voTransparentVar and its flags are recomputed, while other pixels, such as kRed at (1,
        // 0), keep their colour.
        ASSERT_EQ(loaded->Bitmaps().Count(), 3);
        const TvoBitmap& frame = *loaded->Bitmaps().GetImage(0);
        EXPECT_EQ(frame.GetPixel(0, 0), voTransparentVar);
        EXPECT_EQ(frame.GetPixel(5, 3), voTransparentVar);
        EXPECT_EQ(frame.GetPixel(1, 0), kRed);
        EXPECT_TRUE(frame.Transparent());
        EXPECT_FALSE(frame.AlphaBlend());
        EXPECT_TRUE(loaded->Bitmaps().GetImage(1)->AlphaBlend());
        EXPECT_FALSE(loaded->Bitmaps().GetImage(1)->Transparent());
        EXPECT_FALSE(loaded->Bitmaps().GetImage(2)->Transparent());
        ExpectSameObjectsAndTables(*original, *loaded);
        auto* link = dynamic_cast<TRvLinkSkinObject*>(loaded->GetObjectByName("link"));
        ASSERT_NE(link, nullptr);
        // The link's control name mixes quotes, a hash and UTF-8 bytes, so the object records must
        // store and restore them byte for byte.
        EXPECT_EQ(link->LinkControl(), "it's \"odd\" #1 \xC3\xA9t\xC3\xA9");
    }
}

class SkinFileOnDisk : public ::testing::Test {
protected:
    // Removes every file written through Write once each test ends, including tests whose
    // assertions failed.
    void TearDown() override {
        for (const auto& path : m_Paths) {
            std::filesystem::remove(path);
        }
    }
    std::filesystem::path Write(const std::filesystem::path& path,
                                const std::vector<std::uint8_t>& bytes) {
        // The temporary ofstream is closed at the end of the statement, so the file is complete
        // before the path is returned.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        m_Paths.push_back(path);
        return path;
    }
    static std::string Unique(const std::string& stem, const std::string& ext) {
        // Adding the process id keeps file names from clashing between test processes running at
        // the same time.
        return stem + "_" + std::to_string(::getpid()) + ext;
    }

private:
    std::vector<std::filesystem::path> m_Paths;
};

TEST_F(SkinFileOnDisk, UnsignedStandardPayloadLoadsFromUsknFile) {
    std::unique_ptr<TRvSkinSource> original = MakeSkin();
    std::vector<std::uint8_t> bytes = SaveWith(TRvSkinFilterUncompressed::StaticClass(), *original);
    // Dropping the five sign bytes leaves the bare payload, so only the .uskn extension can select
    // the uncompressed reader.
    bytes.erase(bytes.begin(), bytes.begin() + 5);
    const auto path =
        Write(std::filesystem::temp_directory_path() / Unique("plain", ".uskn"), bytes);
    TRvSkinSource loaded(nullptr);
    loaded.LoadFromFile(path.string());
    ExpectSameObjectsAndTables(*original, loaded);
    // Form\Client must exist here, since the result is used without a null check.
    EXPECT_FALSE(loaded.GetObjectByName("Form\\Client")->Masked());
}

TEST_F(SkinFileOnDisk, BareNameIsFoundBesideTheExecutable) {
    std::unique_ptr<TRvSkinSource> original = MakeSkin();
    const std::string name = Unique("beside", ".mskn");
    const auto exeDir = std::filesystem::path(vcl::TApplication::ExeName()).parent_path();
    // The bare name must not exist in the working directory, so a successful load can only come
    // from the file written beside the executable.
    ASSERT_FALSE(std::filesystem::exists(name));
    Write(exeDir / name, SaveWith(TRvSkinFilterMaxCompression::StaticClass(), *original));
    TRvSkinSource loaded(nullptr);
    loaded.LoadFromFile(name);
    EXPECT_EQ(loaded.GetCount(), original->GetCount());
}

TEST_F(SkinFileOnDisk, MissingFileOrUnknownExtensionChangesNothing) {
    std::unique_ptr<TRvSkinSource> source = MakeSkin();
    const auto path = Write(std::filesystem::temp_directory_path() / Unique("skin", ".txt"),
                            SaveWith(TRvSkinFilterMaxCompression::StaticClass(), *source));
    // An empty name, a missing file and a .txt file with valid content each leave MakeSkin's six
    // objects and three images in place.
    for (const std::string& name :
         {std::string(), std::string("no_such_skin.mskn"), path.string()}) {
        SCOPED_TRACE(name);
        source->LoadFromFile(name);
        EXPECT_EQ(source->GetCount(), 6);
        EXPECT_EQ(source->Bitmaps().Count(), 3);
    }
}

TEST_F(SkinFileOnDisk, SaveToFileChoosesTheFilterByExtension) {
    std::unique_ptr<TRvSkinSource> source = MakeSkin();
    const auto path = std::filesystem::temp_directory_path() / Unique("saved", ".XSKN");
    // Writing an empty file first records the path for TearDown; SaveToFile then overwrites it.
    Write(path, {});
    source->SaveToFile(path.string());
    std::ifstream in(path, std::ios::binary);
    char sign[5] = {};
    in.read(sign, 5);
    // The upper-case .XSKN extension still selects the ultra-compressed filter, whose sign is
    // _TCT.
    EXPECT_EQ(std::string(sign, 4), "_TCT");
    TRvSkinSource loaded(nullptr);
    loaded.LoadFromFile(path.string());
    ExpectSameObjectsAndTables(*source, loaded);
}

TEST(SkinFile, ImageCountWordsChooseTheRecordForm) {
    // Three raw images without flag bytes, normalised as read.
    TBytes raw;
    // Three images follow this word, each written by SaveToStream with no name or size record
    // around it.
    raw.Header().U32(0x000F0003);
    for (const char* name : {"a.bmp", "b.bmp", "c.bmp"}) {
        // Pixel 0 is the same key value top.bmp uses; on load it must read back as
        // voTransparentVar, with both Transparent and AlphaBlend set.
        MakeImage(name, 2, 1, [](int x, int) {
            return x == 0 ? 0xFF7F007Fu : 0x80102030u;
        })->SaveToStream(raw.stream);
    }
    // A zero object count; no tables follow, and the load still succeeds.
    raw.U32(0);
    std::unique_ptr<TRvSkinSource> loaded = Load(MaximumSkin(raw.Bytes()));
    ASSERT_EQ(loaded->Bitmaps().Count(), 3);
    for (int i = 0; i < 3; ++i) {
        const TvoBitmap& image = *loaded->Bitmaps().GetImage(i);
        EXPECT_EQ(image.GetPixel(0, 0), voTransparentVar);
        EXPECT_TRUE(image.Transparent());
        EXPECT_TRUE(image.AlphaBlend());
    }
    // A plain count: bitmap files, only the dark key is looked for.
    const std::uint8_t bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0,
                                0, 0, 1, 0, 0, 0, 1, 0, 24, 0, 0, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0,
                                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                // blue, green, red: (127, 0, 127), then magenta, padded
                                127, 0, 127, 255, 0, 255, 0, 0};
    TBytes file;
    // A count of 1 is followed by one named record: the name, the byte size of the bitmap file,
    // then the file itself.
    file.Header().U32(1).Str("file.bmp").U32(sizeof bmp);
    file.stream.WriteBuffer(bmp, sizeof bmp);
    file.U32(0);
    loaded = Load(MaximumSkin(file.Bytes()));
    ASSERT_EQ(loaded->Bitmaps().Count(), 1);
    const TvoBitmap& image = *loaded->Bitmaps().GetImage(0);
    EXPECT_EQ(image.Name(), "file.bmp");
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.GetPixel(0, 0), voTransparentVar);
    // The second pixel is compared without its top byte and keeps its colour, since only the dark
    // key is treated as transparent.
    EXPECT_EQ(image.GetPixel(1, 0) & 0x00FFFFFF, 0x00FF00FFu);
    EXPECT_TRUE(image.Transparent());
}

TEST(SkinFile, ObjectCountWithoutTablesDerivesColoursAndFonts) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    TBytes payload;
    // No images and two objects with nothing after them, so the colour and font tables must be
    // derived from Form and Button.
    payload.Header().U32(0).U32(2);
    SaveSkinObject(payload.stream, *skin->GetObjectByName("Form"));
    SaveSkinObject(payload.stream, *skin->GetObjectByName("Button"));
    std::unique_ptr<TRvSkinSource> loaded = Load(UncompressedSkin(payload.Bytes()));
    ASSERT_EQ(loaded->GetCount(), 2);
    const TvoThemeColors& colors = loaded->Colors();
    EXPECT_EQ(colors.GetColor(qtcWindow), 0x00E8E8E8);
    EXPECT_EQ(colors.GetColor(qtcCaptionNormal), vcl::clNavy);
    EXPECT_EQ(colors.GetColor(qtcCaptionInactive), vcl::clNavy);
    EXPECT_EQ(colors.GetColor(qtcWindowBorder), vcl::clBtnShadow);
    EXPECT_EQ(colors.GetColor(qtcBorder), vcl::clBlack);
    EXPECT_EQ(colors.GetColor(qtcButtonPressed), 0x00C0FFC0);
    EXPECT_EQ(colors.GetColor(qtcHint), vcl::clInfoBk);
    const TvoThemeFonts& fonts = loaded->Fonts();
    EXPECT_EQ(fonts.GetFont(qtfCaptionTextInactive)->Color(), vcl::clWindowText);
    EXPECT_EQ(fonts.GetFont(qtfButtonTextNormal)->Name(), "Arial");
    EXPECT_EQ(fonts.GetFont(qtfButtonTextPressed)->Height(), -20);
    EXPECT_EQ(fonts.GetFont(qtfButtonTextDisabled)->Color(), vcl::clGrayText);
    EXPECT_EQ(fonts.GetFont(qtfWindowTextNormal)->Name(), "Tahoma");
    EXPECT_EQ(fonts.GetFont(qtfWindowTextNormal)->Color(), vcl::clBlack);
}

// Each part after a backslash is a descendant of the part before it; a path that does not
// resolve to its last part finds nothing, not an object half-way.
TEST(SkinFile, LookupByNameDescendsOneLevelPerBackslash) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    struct Case {
        const char* name;
        const char* found;
    };
    const Case cases[] = {{"button\\face", "Face"},
                          {"BUTTON\\FACE", "Face"},
                          {"Form", "Form"},
                          {"form\\client", "Client"},
                          {"Form\\Top\\Title", "Title"},
                          {"Form\\Title", "Title"}, // any descendant, not only a child
                          {"Form\\Top\\Nothing", nullptr},
                          {"Form\\Nothing\\Title", nullptr},
                          {"Form\\Top\\Title\\Deeper", nullptr},
                          {"Button\\Nothing", nullptr},
                          {"Face", nullptr},
                          {"nothing", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TRvSkinObject* found = skin->GetObjectByName(c.name);
        if (c.found == nullptr) {
            EXPECT_EQ(found, nullptr);
        } else {
            ASSERT_NE(found, nullptr);
            EXPECT_EQ(found->Name(), c.found);
        }
    }
    // Indices below 0 or at the count give null rather than failing.
    EXPECT_EQ(skin->GetObject(-1), nullptr);
    EXPECT_EQ(skin->GetObject(skin->GetCount()), nullptr);
    EXPECT_EQ(skin->GetForm(), skin->GetObject(0));
    EXPECT_EQ(skin->GetObjectByKind(skForm), skin->GetObject(0));
}

TEST(SkinFile, FiltersAreFoundBySignAndByFileName) {
    struct Case {
        std::string bytes;
        std::int64_t start;
        const TRvSkinFilterClass* expected;
    };
    // A sign is five bytes including the NUL, read from the current position: _UCT and _TCT here
    // lack the NUL, and _XCT is not a known sign.
    const Case cases[] = {
        {std::string("_MCT\0rest", 9), 0, &TRvSkinFilterMaxCompression::StaticClass()},
        {std::string("xx_DCT\0", 7), 2, &TRvSkinFilterCompressed::StaticClass()},
        {std::string("_UCT", 4), 0, nullptr},
        {std::string("ab_TCT", 6), 2, nullptr},
        {std::string("_XCT\0", 5), 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        vcl::TMemoryStream stream;
        stream.WriteBuffer(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()));
        stream.SetPosition(c.start);
        EXPECT_EQ(GetThemeFilterBySign(stream), c.expected);
        // The probe puts the position back to where it started, whether or not a filter is found.
        EXPECT_EQ(stream.Position(), c.start);
    }
    EXPECT_EQ(GetDialogFilter3(),
              "Uncompressed Skin (*.uskn)|*.uskn|Compressed Skin (*.dskn)|*.dskn|"
              "Ultra Compressed Skin (*.xskn)|*.xskn|Maximum Compressed (*.mskn)|*.mskn");
    // Matching is by extension and ignores case; a name that is only the extension text, with no
    // dot, matches nothing.
    EXPECT_EQ(GetFilterByFileName("dir/a.USKN"), &TRvSkinFilterUncompressed::StaticClass());
    EXPECT_EQ(GetFilterByFileName("b.mskn"), &TRvSkinFilterMaxCompression::StaticClass());
    EXPECT_EQ(GetFilterByFileName("c.skn"), nullptr);
    EXPECT_EQ(GetFilterByFileName("mskn"), nullptr);
}

TEST(SkinFile, SaveToStreamUsesTheDefaultFilter) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    for (const TRvSkinFilterClass* filter :
         {&TRvSkinFilterUncompressed::StaticClass(), &TRvSkinFilterMaxCompression::StaticClass(),
          &TRvSkinFilterCompressed::StaticClass()}) {
        SetDefaultFilter(*filter);
        vcl::TMemoryStream stream;
        skin->SaveToStream(stream);
        stream.SetPosition(0);
        EXPECT_EQ(GetThemeFilterBySign(stream), filter);
    }
    // SetDefaultFilter changes process-wide state, and this test leaves the compressed filter in
    // place as the last one set.
    EXPECT_EQ(&DefaultFilter(), &TRvSkinFilterCompressed::StaticClass());
}

TEST(SkinRecords, PrefixRetryUnknownClassSkipAndCharset) {
    TRvSkinObject parent(nullptr);
    TRvTextObject text(nullptr);
    text.SetName("Caption");
    text.Font()->SetCharset(vcl::SYMBOL_CHARSET);
    text.FontHot()->SetCharset(vcl::GREEK_CHARSET);
    vcl::TMemoryStream body;
    WriteObjectProperties(body, text);
    const std::vector<std::uint8_t> props(body.Bytes().begin(), body.Bytes().end());

    vcl::TMemoryStream list;
    // Three records carry the same text-object properties under different class names; only one
    // becomes an object, and the size word lets the reader step over each record it does not keep.
    vcl::WriteLE<std::uint32_t>(list, 0x000F0003);
    for (const char* className : {"TNoSuchObject", "TXxTextObject", "Tq"}) {
        WriteSkinString(list, className);
        vcl::WriteLE<std::int32_t>(list, static_cast<std::int32_t>(props.size()));
        list.WriteBuffer(props.data(), static_cast<std::int64_t>(props.size()));
    }
    list.SetPosition(0);
    ReadObjectList(list, parent);
    ASSERT_EQ(parent.GetCount(), 1);
    auto* read = dynamic_cast<TRvTextObject*>(parent.GetObject(0));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->Name(), "Caption");
    // Both charsets come back as DEFAULT_CHARSET, although SYMBOL and GREEK were written.
    EXPECT_EQ(read->Font()->Charset(), vcl::DEFAULT_CHARSET);
    EXPECT_EQ(read->FontHot()->Charset(), vcl::DEFAULT_CHARSET);
    // The reader must end exactly at the end of the list, with no record left partly read.
    EXPECT_EQ(list.Position(), list.Size());

    // The text form skips an unknown record's string just as well.
    vcl::TMemoryStream textList;
    // A count word of 2 selects the text form, where each record is a class-name string followed
    // by the object as text; the unknown record's text is skipped whole.
    vcl::WriteLE<std::uint32_t>(textList, 2);
    WriteSkinString(textList, "TUnknown");
    WriteSkinString(textList, "object X: TUnknown\nend\n");
    SaveSkinObject(textList, text);
    textList.SetPosition(0);
    TRvSkinObject other(nullptr);
    ReadObjectList(textList, other);
    ASSERT_EQ(other.GetCount(), 1);
    EXPECT_EQ(other.GetObject(0)->Name(), "Caption");
}

TEST(SkinSource, AssignCopiesImagesObjectsAndTablesAndRebinds) {
    std::unique_ptr<TRvSkinSource> original = MakeSkin();
    TRvSkinSource copy(nullptr);
    copy.Assign(original.get());
    ExpectSameObjectsAndTables(*original, copy);
    ASSERT_EQ(copy.Bitmaps().Count(), 3);
    // The copy holds its own images with equal pixels, and the copied Button links to the copy's
    // image rather than the original's.
    EXPECT_NE(copy.Bitmaps().GetImage(0), original->Bitmaps().GetImage(0));
    EXPECT_EQ(PixelsOf(*copy.Bitmaps().GetImage(0)), PixelsOf(*original->Bitmaps().GetImage(0)));
    auto* button = static_cast<TRvButtonObject*>(copy.GetObjectByName("Button"));
    EXPECT_EQ(button->Bitmap()->Bitmap(), copy.Bitmaps().GetImage(0));
}

TEST(SkinSource, HueBrightnessAndReplacedImage) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    // A hue shift of 120 leaves kWhite pixels white but changes kRed, and changes object colours
    // except those set to clNone.
    skin->ChangeSkinSourceHue(120);
    EXPECT_EQ(skin->Bitmaps().GetImage(2)->GetPixel(0, 0), kWhite);
    EXPECT_NE(skin->Bitmaps().GetImage(0)->GetPixel(1, 0), kRed);
    EXPECT_EQ(skin->GetObjectByName("Form\\Client")->Color(), vcl::clNone);
    EXPECT_NE(skin->GetObjectByName("Form\\Top\\Title")->Color(), vcl::clNavy);
    // Brightness -255 takes image 2's colour bytes to zero; the top byte is masked off before
    // comparing.
    skin->ChangeSkinSourceBrightness(-255);
    EXPECT_EQ(skin->Bitmaps().GetImage(2)->GetPixel(0, 0) & 0x00FFFFFF, 0u);

    std::unique_ptr<TRvSkinSource> other = MakeSkin();
    TvoBitmap* old = other->Bitmaps().GetImage(2);
    // ReplaceBitmap keeps the old image's name and slot at index 2 but takes the new pixels, so
    // links such as Close's now read kGreen.
    other->ReplaceBitmap(old, MakeImage("other.bmp", 4, 4, [](int, int) { return kGreen; }));
    const TvoBitmap* replaced = other->Bitmaps().GetImage(2);
    EXPECT_EQ(replaced->Name(), "solid.bmp");
    EXPECT_EQ(replaced->Width(), 4);
    auto* close = static_cast<TRvSysButtonSkinObject*>(other->GetObjectByName("Close"));
    EXPECT_EQ(close->Bitmap()->Bitmap()->GetPixel(0, 0), kGreen);
    TvoBitmap stranger;
    // An image that is not in the list is ignored; index 2 stays kGreen.
    other->ReplaceBitmap(&stranger, MakeImage("x.bmp", 1, 1, [](int, int) { return kRed; }));
    EXPECT_EQ(other->Bitmaps().GetImage(2)->GetPixel(0, 0), kGreen);
}

// --- Hostile input ------------------------------------------------------------------------------

TEST(SkinFileHostile, TruncatedAtEveryByteFailsOrIsComplete) {
    std::unique_ptr<TRvSkinSource> original = MakeSkin();
    TRvSkinSource loaded(nullptr);
    for (const TRvSkinFilterClass* filter : SkinFilters()) {
        SCOPED_TRACE(filter->ClassName());
        const std::vector<std::uint8_t> bytes = SaveWith(*filter, *original);
        // Every prefix shorter than the whole file is tried; each must either throw vcl::Exception
        // or load a skin whose tables match, and one source is reused across all attempts.
        for (std::size_t length = 0; length < bytes.size(); ++length) {
            TRvSpanStream prefix(bytes.data(), static_cast<std::int64_t>(length));
            try {
                loaded.LoadFromStream(prefix);
                // Only the zlib trailer may be missing from a skin that still loads.
                EXPECT_GT(length + 8, bytes.size()) << length;
                EXPECT_EQ(TableBytes(loaded), TableBytes(*original));
            } catch (const vcl::Exception&) {
            }
        }
    }
}

TEST(SkinFileHostile, LyingSizesAreReadErrorsBeforeAnyAllocation) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> skin;
    };
    std::vector<Case> cases;
    {
        TBytes b;
        // A string length far larger than the bytes that follow it.
        b.U32(0xFFFFFFF0);
        cases.push_back({"header string", UncompressedSkin(b.Bytes())});
        cases.push_back({"compressed header string", MaximumSkin(b.Bytes())});
    }
    {
        TBytes b;
        b.Header().U32(0x7FFFFFFF);
        cases.push_back({"image count", UncompressedSkin(b.Bytes())});
    }
    {
        TBytes b;
        b.Header().U32(1).Str("big.bmp").U32(65535).U32(65535);
        cases.push_back({"image size", UncompressedSkin(b.Bytes())});
    }
    {
        TBytes b;
        b.Header().U32(0x00FFF001).Str("big.bmp").U32(8192).U32(8192);
        cases.push_back({"compressed image size", MaximumSkin(b.Bytes())});
    }
    {
        TBytes b;
        b.Header().U32(0x00FFF000).U32(0x00FF0001).Str("TRvSkinObject").U32(0x7FFFFFFF);
        cases.push_back({"record size", MaximumSkin(b.Bytes())});
    }
    {
        TBytes b;
        b.Header().U32(0).U32(0x00FF0000 | 50000);
        cases.push_back({"object count", UncompressedSkin(b.Bytes())});
    }
    {
        TBytes b;
        b.Header().U32(0x00FFF000).U32(0x00FF0000);
        cases.push_back({"missing tables", MaximumSkin(b.Bytes())});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must fail with EReadError; the loaded source is of no use here, so Load's
        // result is cast away.
        EXPECT_THROW(static_cast<void>(Load(c.skin)), vcl::EReadError);
    }
}

TEST(SkinFileHostile, GarbageAfterTheMarkIsADecompressionError) {
    for (const char* sign : {"_DCT", "_TCT", "_MCT", "_ZZZ"}) {
        SCOPED_TRACE(sign);
        // The sign is followed by 30 bytes that no zlib reader accepts, and even the unknown sign
        // _ZZZ must fail with EDecompressionError.
        const std::string text = sign + std::string("\0QMLZ not a zlib stream at all", 30);
        const std::vector<std::uint8_t> bytes(text.begin(), text.end());
        try {
            static_cast<void>(Load(bytes));
            ADD_FAILURE() << "loaded";
        } catch (const EDecompressionError& e) {
            // The exception text must be exactly "error".
            EXPECT_STREQ(e.what(), "error");
        }
    }
}

TEST(SkinFileHostile, InflationStopsAtTheCapWithAReadError) {
    vcl::TMemoryStream compressed;
    {
        TRvCompressionStream deflated(compressed, 9);
        // Four MiB of zeros compress to under 8192 bytes, as checked below, which is far more data
        // than the cap lets through.
        const std::vector<std::uint8_t> zeros(1 << 20, 0);
        for (int i = 0; i < 4; ++i) {
            deflated.WriteBuffer(zeros.data(), static_cast<std::int64_t>(zeros.size()));
        }
        deflated.Finish();
    }
    EXPECT_LT(compressed.Size(), 8192);
    compressed.SetPosition(0);
    // A cap that is no multiple of any read size: the data past it is an error, not an end.
    const std::int64_t cap = (std::int64_t{1} << 20) + 100;
    // With the cap at 1 MiB plus 100 bytes, BytesLeft reports the cap; reading on must raise
    // EReadError naming 1 MiB and leave the position exactly at the cap.
    TRvDecompressionStream inflated(compressed, cap);
    EXPECT_EQ(vcl::BytesLeft(inflated), cap);
    try {
        static_cast<void>(ReadRest(inflated));
        ADD_FAILURE() << "no error";
    } catch (const vcl::EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("1 MiB"), std::string::npos) << e.what();
    }
    EXPECT_EQ(inflated.Position(), cap);
}

TEST(SkinFileHostile, ShortReadsAnswerWithWhatTheStreamHas) {
    vcl::TMemoryStream compressed;
    {
        TRvCompressionStream deflated(compressed, 1);
        deflated.WriteBuffer("abcdef", 6);
    }
    // Bytes after the end of the zlib data are not returned: the first read gives the six inflated
    // bytes, the next gives 0, and Size is 6.
    compressed.WriteBuffer("trailing", 8);
    compressed.SetPosition(0);
    TRvDecompressionStream inflated(compressed);
    char buffer[64] = {};
    EXPECT_EQ(inflated.Read(buffer, sizeof buffer), 6);
    EXPECT_EQ(std::string(buffer), "abcdef");
    EXPECT_EQ(inflated.Read(buffer, sizeof buffer), 0);
    EXPECT_EQ(inflated.Size(), 6);
    // Input that ends inside the compressed data answers short as well, without waiting.
    vcl::TMemoryStream cut;
    // Only the first six compressed bytes are kept, so the inflater runs out of input partway
    // through the data.
    cut.WriteBuffer(compressed.Memory(), 6);
    cut.SetPosition(0);
    TRvDecompressionStream partial(cut);
    EXPECT_LT(partial.Read(buffer, sizeof buffer), 6);
}

TEST(SkinFileHostile, TreesNestedTooDeeplyAreReadErrors) {
    auto root = std::make_unique<TRvSkinObject>(nullptr);
    root->SetName("Root");
    TRvSkinObject* parent = root.get();
    // kMaxObjectDepth + 4 levels below the root is past the limit, so the binary loader must stop
    // with EReadError.
    for (int depth = 0; depth < kMaxObjectDepth + 4; ++depth) {
        auto* child = new TRvSkinObject(parent); // owned by its parent
        child->SetName("Level" + std::to_string(depth));
        parent = child;
    }
    vcl::TMemoryStream stream;
    SaveSkinObjectBinary(stream, *root);
    stream.SetPosition(0);
    EXPECT_THROW(static_cast<void>(LoadSkinObjectBinary(stream)), vcl::EReadError);
}

TEST(SkinFileHostile, SurplusTableEntriesAreReadAndDropped) {
    std::unique_ptr<TRvSkinSource> skin = MakeSkin();
    TBytes b;
    // The same object word as the missing-tables case, but this time the tables do follow.
    b.Header().U32(0).U32(0x00FF0000);
    // The byte 29 is followed by 30 entries, indices 0 to 29; entries beyond the table are read,
    // so the system colours and fonts after them still line up, and then dropped.
    const std::uint8_t highest = 29;
    b.stream.WriteBuffer(&highest, 1);
    for (int i = 0; i < 30; ++i) {
        // Entry i gets colour i + 1, so qtcCaptionNormal reading 1 and qtcBarDock reading 22 show
        // which index each name takes.
        b.Str("Entry").Str(":").Str(vcl::ColorToString(i + 1));
    }
    skin->SysColors().SaveToStream(b.stream);
    skin->Fonts().SaveToStream(b.stream);
    std::unique_ptr<TRvSkinSource> loaded = Load(UncompressedSkin(b.Bytes()));
    EXPECT_EQ(loaded->Colors().GetColor(qtcCaptionNormal), 1);
    EXPECT_EQ(loaded->Colors().GetColor(qtcBarDock), 22);
    EXPECT_EQ(loaded->SysColors().GetRow(3), 0x00010203);
    EXPECT_EQ(loaded->Fonts().GetFont(qtfButtonTextHot)->Name(), "Arial");
}

} // namespace
} // namespace vo
