// Streams and little-endian helpers.
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

using namespace vcl;

namespace {

// Seek returns the new offset: 11 - 5 = 6, where "world" starts. Read at the end returns 0, while
// ReadBuffer throws when it cannot fill the buffer and Seek before offset 0 throws.
TEST(Streams, MemoryStreamReadsWritesAndSeeks) {
    TMemoryStream stream;
    stream.WriteBuffer("hello world", 11);
    EXPECT_EQ(stream.Size(), 11);
    EXPECT_EQ(stream.Seek(-5, soFromEnd), 6);
    char word[5];
    stream.ReadBuffer(word, 5);
    EXPECT_EQ(std::string(word, 5), "world");
    EXPECT_EQ(stream.Read(word, 5), 0); // at the end: a short read, not an error
    EXPECT_THROW(stream.ReadBuffer(word, 1), EReadError);
    EXPECT_THROW(stream.Seek(-1, soFromBeginning), EStreamError);

    stream.SetPosition(20); // writing past the end fills the gap with zeros
    stream.WriteBuffer("!", 1);
    EXPECT_EQ(stream.Size(), 21);
    // Offset 15 lies in the gap 11..19 that the write at 20 filled.
    EXPECT_EQ(stream.Bytes()[15], 0);
    stream.SetSize(5);
    // Shrinking the stream from 21 to 5 pulls the position back to the new end.
    EXPECT_EQ(stream.Position(), 5);

    TMemoryStream copy;
    // Count 0 copies the whole source from its start, even though its position sits at the end.
    EXPECT_EQ(copy.CopyFrom(stream, 0), 5);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(copy.Memory()), 5), "hello");
}

// Least significant byte first: -2 as int32 is FE FF FF FF and 0x1234 is 34 12; the 14 bytes read
// back in the same order.
TEST(Streams, LittleEndianHelpers) {
    TMemoryStream stream;
    WriteLE<std::int32_t>(stream, -2);
    WriteLE<std::uint16_t>(stream, 0x1234);
    WriteLE<std::int64_t>(stream, 0x0102030405060708);
    const std::vector<std::uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 8,
                                                7,    6,    5,    4,    3,    2,    1};
    EXPECT_EQ(std::vector<std::uint8_t>(stream.Bytes().begin(), stream.Bytes().end()), expected);
    stream.SetPosition(0);
    EXPECT_EQ(ReadLE<std::int32_t>(stream), -2);
    EXPECT_EQ(ReadLE<std::uint16_t>(stream), 0x1234);
    EXPECT_EQ(ReadLE<std::int64_t>(stream), 0x0102030405060708);
    EXPECT_EQ(BytesLeft(stream), 0);
    EXPECT_THROW(static_cast<void>(ReadLE<std::uint8_t>(stream)), EReadError);
}

class FileStreams : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the file by process id keeps parallel test processes apart; TearDown deletes it.
        m_Path = (std::filesystem::temp_directory_path() /
                  ("vcl_stream_" + std::to_string(::getpid()) + ".bin"))
                     .string();
    }
    void TearDown() override { std::filesystem::remove(m_Path); }
    std::string m_Path;
};

TEST_F(FileStreams, CreateWriteAndReadBack) {
    {
        // The inner scope closes the file before it is reopened.
        TFileStream file(m_Path, fmCreate);
        file.WriteBuffer("abcdef", 6);
    }
    TFileStream file(m_Path, fmOpenReadWrite);
    EXPECT_EQ(file.Size(), 6);
    file.Seek(2, soFromBeginning);
    char two[2];
    file.ReadBuffer(two, 2);
    EXPECT_EQ(std::string(two, 2), "cd");
    file.SetSize(3);
    EXPECT_EQ(file.Size(), 3);
    // A write-only stream refuses reads.
    EXPECT_THROW(TFileStream(m_Path, fmOpenWrite).ReadBuffer(two, 1), EReadError);
}

TEST_F(FileStreams, OpenErrorsNameTheFile) {
    try {
        TFileStream file(m_Path + ".missing", fmOpenRead);
        ADD_FAILURE() << "opened a missing file";
    } catch (const EFOpenError& e) {
        // The message quotes the full path.
        EXPECT_NE(std::string(e.what()).find("Cannot open file \"" + m_Path + ".missing\""),
                  std::string::npos);
    }
    EXPECT_THROW(TFileStream("/nonexistent-dir/x", fmCreate), EFCreateError);
}

TEST_F(FileStreams, ExclusiveShareRefusesASecondOpen) {
    { TFileStream create(m_Path, fmCreate); }
    {
        // While an exclusive open is live, any second open fails; after it closes, a deny-none
        // open is live, so an exclusive request fails instead.
        TFileStream first(m_Path, fmOpenRead | fmShareExclusive);
        EXPECT_THROW(TFileStream(m_Path, fmOpenRead | fmShareDenyWrite), EFOpenError);
        EXPECT_THROW(TFileStream(m_Path, fmOpenRead | fmShareDenyNone), EFOpenError);
    }
    TFileStream shared(m_Path, fmOpenRead | fmShareDenyNone);
    EXPECT_THROW(TFileStream(m_Path, fmOpenRead | fmShareExclusive), EFOpenError);
    EXPECT_EQ(shared.Size(), 0);
}

} // namespace
