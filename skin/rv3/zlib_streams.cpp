/*
 * Implements the zlib layer of skin files: a write-only stream that deflates into a destination,
 * and a read-only stream that inflates from a source. Each keeps its z_stream and one 8192-byte
 * buffer in a heap-held State, so the header does not need zlib.h. The writer passes its input
 * through DeflateStep, which empties each output buffer into the destination; Finish, called
 * explicitly or by the destructor, writes the end of the zlib stream. The reader refills its input
 * from the source only after zlib has used all of it, counts the bytes it hands out, and stops at
 * the limit given to its constructor.
 */
#include "skin/rv3/zlib_streams.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace vo {
namespace {

// 15 window bits is zlib's largest window (32 KiB). Because the value is positive, it selects the
// zlib header and checksum rather than raw deflate or gzip. Reader and writer must agree on this,
// which is why both use the constant.
constexpr int kWindowBits = 15;
// Memory level 8 is zlib's default; only the writer uses it.
constexpr int kMemLevel = 8;

// Both helpers raise with zlib's generic word as the message; the zlib status code is not passed
// on.
[[noreturn]] void RaiseCompression() {
    throw ECompressionError("error");
}
[[noreturn]] void RaiseDecompression() {
    throw EDecompressionError("error");
}

} // namespace

// --- Deflating writer ---------------------------------------------------------------------------

struct TRvCompressionStream::State {
    z_stream z{};
    // Compressed output is collected here and written to the destination after every deflate call.
    std::array<Bytef, kZlibChunkSize> out{};
};

const vcl::TMetaClass& TRvCompressionStream::StaticClass() {
    static const vcl::TClassOf<TRvCompressionStream> meta("TRvCompressionStream",
                                                          &vcl::TStream::StaticClass());
    return meta;
}

TRvCompressionStream::TRvCompressionStream(vcl::TStream& destination, int level)
    : m_Destination(destination), m_State(std::make_unique<State>()) {
    // Level -1 (kZlibDefaultLevel) is Z_DEFAULT_COMPRESSION; 0 to 9 trade speed for size. Any init
    // failure, such as a level outside that range, raises before construction completes, so this
    // destructor never runs on that z_stream.
    if (deflateInit2(&m_State->z, level, Z_DEFLATED, kWindowBits, kMemLevel, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        RaiseCompression();
    }
}

TRvCompressionStream::~TRvCompressionStream() {
    // Only vcl::Exception is caught here. Destructors are noexcept by default, so any other
    // exception escaping Finish would end the program.
    if (!m_Finished) {
        try {
            Finish();
        } catch (const vcl::Exception&) {
            // A destructor cannot report it; callers that care call Finish themselves.
        }
    }
    // deflateEnd runs whether or not finishing succeeded, and frees zlib's internal memory.
    deflateEnd(&m_State->z);
}

std::int64_t TRvCompressionStream::Read(void*, std::int64_t) {
    throw ECompressionError("Invalid stream operation");
}

// Each pass lets deflate consume what it can of next_in and then writes whatever it produced,
// possibly zero bytes. A completely filled buffer means more output may be pending, so the loop
// repeats. With Z_FINISH it also repeats until zlib reports Z_STREAM_END, because the trailer can
// need more than one buffer.
void TRvCompressionStream::DeflateStep(int flush) {
    z_stream& z = m_State->z;
    int status = Z_OK;
    do {
        z.next_out = m_State->out.data();
        z.avail_out = kZlibChunkSize;
        status = deflate(&z, flush);
        if (status == Z_STREAM_ERROR) {
            RaiseCompression();
        }
        // For example, with 8192 bytes of room and 1500 still free after deflate, 6692 bytes were
        // produced.
        const auto produced = static_cast<std::int64_t>(kZlibChunkSize - z.avail_out);
        m_Destination.WriteBuffer(m_State->out.data(), produced);
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
}

std::int64_t TRvCompressionStream::Write(const void* buffer, std::int64_t count) {
    if (m_Finished) {
        throw ECompressionError("Invalid stream operation");
    }
    const auto* bytes = static_cast<const Bytef*>(buffer);
    for (std::int64_t left = count; left > 0;) {
        // avail_in is a 32-bit uInt, so input goes to zlib in pieces of at most 2^30 bytes; a 3
        // GiB write takes three pieces. Each DeflateStep ends with avail_in at 0, because deflate
        // only leaves output space unused once it has consumed all of its input.
        const auto piece = static_cast<uInt>(std::min<std::int64_t>(left, 1 << 30));
        m_State->z.next_in = const_cast<Bytef*>(bytes);
        m_State->z.avail_in = piece;
        DeflateStep(Z_NO_FLUSH);
        bytes += piece;
        left -= piece;
    }
    // A count of zero or below writes nothing and reports 0. m_TotalIn counts uncompressed bytes,
    // and Seek reports it as the position.
    m_TotalIn += std::max<std::int64_t>(count, 0);
    return std::max<std::int64_t>(count, 0);
}

std::int64_t TRvCompressionStream::Seek(std::int64_t offset, vcl::TSeekOrigin origin) {
    // Only Seek(0, soFromCurrent), the usual way to ask a stream for its position, gets an answer;
    // any real move raises.
    if (offset == 0 && origin == vcl::soFromCurrent) {
        return m_TotalIn;
    }
    throw ECompressionError("Invalid stream operation");
}

void TRvCompressionStream::Finish() {
    if (m_Finished) {
        return;
    }
    // The stream is marked finished before deflating. A throw from the final step is therefore not
    // retried by the destructor, and any later Write is refused.
    m_Finished = true;
    // There is no more input, so Z_FINISH only flushes what zlib still holds and writes the stream
    // trailer.
    m_State->z.next_in = nullptr;
    m_State->z.avail_in = 0;
    DeflateStep(Z_FINISH);
}

// --- Inflating reader ---------------------------------------------------------------------------

struct TRvDecompressionStream::State {
    z_stream z{};
    // Compressed input read from the source, up to 8192 bytes per refill.
    std::array<Bytef, kZlibChunkSize> in{};
};

const vcl::TMetaClass& TRvDecompressionStream::StaticClass() {
    static const vcl::TClassOf<TRvDecompressionStream> meta("TRvDecompressionStream",
                                                            &vcl::TStream::StaticClass());
    return meta;
}

TRvDecompressionStream::TRvDecompressionStream(vcl::TStream& source, std::int64_t limit)
    : m_Source(source), m_State(std::make_unique<State>()), m_Limit(limit) {
    // Uses the same 15-bit window as the writer, so only zlib-wrapped data is accepted; raw or
    // gzip data fails with a data error on the first read.
    if (inflateInit2(&m_State->z, kWindowBits) != Z_OK) {
        RaiseDecompression();
    }
}

TRvDecompressionStream::~TRvDecompressionStream() {
    inflateEnd(&m_State->z);
}

std::int64_t TRvDecompressionStream::Read(void* buffer, std::int64_t count) {
    // After Z_STREAM_END every read answers 0, even if the source holds more bytes after the
    // compressed data.
    if (count <= 0 || m_StreamEnd) {
        return 0;
    }
    // A request that reaches past the cap gets the bytes up to it; when the data goes on
    // beyond the cap, that is an error rather than a quiet end.
    const bool capped = count > m_Limit - m_TotalOut;
    if (capped) {
        // For example, with the 256 MiB limit (268435456 bytes), 268435000 bytes already given and
        // a request for 1000, count becomes 456.
        count = m_Limit - m_TotalOut;
    }
    const std::int64_t done = InflateInto(static_cast<std::uint8_t*>(buffer), count);
    m_TotalOut += done;
    if (capped && done == count) {
        // One more byte is inflated only when a capped request came back full; getting any byte
        // means the data runs past the limit. That probe byte is not returned and is not added to
        // m_TotalOut.
        std::uint8_t probe = 0;
        if (InflateInto(&probe, 1) != 0) {
            // m_Limit >> 20 gives whole MiB; for example, 268435456 >> 20 = 256.
            throw vcl::EReadError("Compressed skin data inflates beyond " +
                                  std::to_string(m_Limit >> 20) + " MiB");
        }
    }
    return done;
}

std::int64_t TRvDecompressionStream::InflateInto(std::uint8_t* out, std::int64_t count) {
    z_stream& z = m_State->z;
    std::int64_t done = 0;
    while (done < count && !m_StreamEnd) {
        // The source is read only once zlib has used all buffered input, and never again after a
        // read of 0 or fewer bytes.
        if (z.avail_in == 0 && !m_InputEnd) {
            const std::int64_t got = m_Source.Read(m_State->in.data(), kZlibChunkSize);
            if (got <= 0) {
                m_InputEnd = true;
            } else {
                z.next_in = m_State->in.data();
                z.avail_in = static_cast<uInt>(got);
            }
        }
        // Output space per inflate call is also capped at 2^30, because avail_out is a 32-bit
        // uInt; the loop continues for the rest.
        const auto want = static_cast<uInt>(std::min<std::int64_t>(count - done, 1 << 30));
        z.next_out = out + done;
        z.avail_out = want;
        const int status = inflate(&z, Z_NO_FLUSH);
        const std::int64_t produced = want - z.avail_out;
        done += produced;
        // Z_BUF_ERROR is not treated as a failure. It only means no progress was possible, and it
        // falls through to the short-read check.
        if (status == Z_STREAM_END) {
            m_StreamEnd = true;
        } else if (status == Z_NEED_DICT || status == Z_DATA_ERROR || status == Z_STREAM_ERROR ||
                   status == Z_MEM_ERROR) {
            RaiseDecompression();
        } else if (produced == 0 && z.avail_in == 0 && m_InputEnd) {
            // Without new input and without output zlib can do nothing more: a short read.
            break;
        }
    }
    return done;
}

std::int64_t TRvDecompressionStream::Write(const void*, std::int64_t) {
    throw EDecompressionError("Invalid stream operation");
}

// Only forward moves are possible. The target is reached by inflating and discarding, 8192 bytes
// at a time; from position 0 to 20000 it reads 8192, 8192 and 3616 bytes. A target before the
// current position, or any origin other than the two handled, raises.
std::int64_t TRvDecompressionStream::Seek(std::int64_t offset, vcl::TSeekOrigin origin) {
    std::int64_t target = 0;
    if (origin == vcl::soFromCurrent) {
        target = m_TotalOut + offset;
    } else if (origin == vcl::soFromBeginning) {
        target = offset;
    } else {
        throw EDecompressionError("Invalid stream operation");
    }
    if (target < m_TotalOut) {
        throw EDecompressionError("Invalid stream operation");
    }
    std::array<std::uint8_t, kZlibChunkSize> scratch;
    while (m_TotalOut < target) {
        const std::int64_t step = std::min<std::int64_t>(target - m_TotalOut, kZlibChunkSize);
        // A short step means the data, or the limit, ended before the target; that is reported as
        // a read error.
        if (Read(scratch.data(), step) != step) {
            throw vcl::EReadError("Stream read error");
        }
    }
    return m_TotalOut;
}

std::int64_t TRvDecompressionStream::Size() {
    // For example, a fully inflated 5000-byte stream answers 5000, while the same stream read only
    // halfway answers 268435456 under the default limit.
    return m_StreamEnd ? m_TotalOut : m_Limit;
}

} // namespace vo
