/*
 * Converts object descriptions between their text form and the binary form, with one private
 * converter class for each direction. TextToBinary takes tokens from a TParser and writes values
 * through a TWriter; each step works on the current token and advances past what it used.
 * BinaryToText reads values with a TReader and prints indented text to an output stream. Each
 * converter counts the nesting of objects and values in m_Depth through its Depth guard and fails
 * beyond MaxNestingDepth. The four public functions wrap the converters, two on streams and two on
 * in-memory buffers.
 */
#include "platform/vcl/object_text.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/parser.h"
#include "platform/vcl/sysutils.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace vcl {

namespace {

// --- text to binary ---

class TextToBinary {
public:
    TextToBinary(TParser& parser, TStream& output) : m_Parser(parser), m_Writer(output) {}

    // Writes the signature, then the single top-level object.
    void Convert() {
        m_Writer.WriteSignature();
        convertObject();
    }

private:
    class Depth {
    public:
        // Increments first and checks afterwards, so MaxNestingDepth levels are allowed and the
        // next one is reported through the parser's Error.
        explicit Depth(TextToBinary& owner) : m_Owner(owner) {
            if (++m_Owner.m_Depth > MaxNestingDepth) {
                m_Owner.m_Parser.Error("Description nested too deeply");
            }
        }
        ~Depth() { --m_Owner.m_Depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

    private:
        TextToBinary& m_Owner;
    };

    // These tokens open a nested object, so seeing one ends an object's property list.
    static bool isObjectKeyword(const TParser& p) {
        return p.TokenSymbolIs("object") || p.TokenSymbolIs("inherited") ||
               p.TokenSymbolIs("inline");
    }

    // Parses 'object|inherited|inline [Name:] Class [index]' and writes it in the layout
    // ReadObjectHeader expects. Example: 'inherited Btn: TButton [2]' sets ffInherited and
    // ffChildPos, then writes the prefix 0xF0|flags, the integer 2, 'TButton' and 'Btn'.
    void convertHeader() {
        std::uint8_t flags = 0;
        if (m_Parser.TokenSymbolIs("inherited")) {
            flags |= ffInherited;
        } else if (m_Parser.TokenSymbolIs("inline")) {
            flags |= ffInline;
        } else {
            m_Parser.CheckTokenSymbol("object");
        }
        m_Parser.NextToken();
        m_Parser.CheckToken(toSymbol);
        std::string name;
        std::string className = m_Parser.TokenString();
        // A colon means the symbol just read was the object name, so it moves to name and the next
        // symbol is the class; 'object TButton' leaves the name empty.
        if (m_Parser.NextToken() == ':') {
            m_Parser.NextToken();
            m_Parser.CheckToken(toSymbol);
            name = className;
            className = m_Parser.TokenString();
            m_Parser.NextToken();
        }
        bool hasPosition = false;
        std::int64_t position = 0;
        if (m_Parser.Token() == '[') {
            m_Parser.NextToken();
            m_Parser.CheckToken(toInteger);
            position = m_Parser.TokenInt();
            m_Parser.NextToken();
            m_Parser.CheckToken(']');
            m_Parser.NextToken();
            hasPosition = true;
            flags |= ffChildPos;
        }
        // Without flags no prefix byte is written, and a reader sees the class name's length byte
        // first.
        if (flags != 0) {
            const auto prefix = static_cast<std::uint8_t>(0xF0 | flags);
            m_Writer.Stream().WriteBuffer(&prefix, 1);
        }
        if (hasPosition) {
            m_Writer.WriteInteger(position);
        }
        writePlainName(className);
        writePlainName(name);
    }

    // The binary form stores names behind a one-byte length, hence the limit of 255.
    void writeName(const std::string& name) {
        if (name.size() > 255) {
            m_Parser.Error("Name longer than 255 characters");
        }
        m_Writer.WriteStr(name);
    }

    // Class names, object names and set elements have no dots.
    void writePlainName(const std::string& name) {
        if (name.find('.') != std::string::npos) {
            m_Parser.Error("Invalid name '" + name + "'");
        }
        writeName(name);
    }

    // Properties run until a nested object or 'end'. The first list end closes them, child objects
    // follow, and the second list end closes the children before 'end' is consumed. A property
    // that appears after the first child object fails with "'end' expected".
    void convertObject() {
        Depth depth(*this);
        convertHeader();
        while (!m_Parser.TokenSymbolIs("end") && !isObjectKeyword(m_Parser)) {
            convertProperty();
        }
        m_Writer.WriteListEnd();
        while (!m_Parser.TokenSymbolIs("end")) {
            if (!isObjectKeyword(m_Parser)) {
                m_Parser.Error("'end' expected");
            }
            convertObject();
        }
        m_Writer.WriteListEnd();
        m_Parser.NextToken();
    }

    // Property names may be dotted, so they go through writeName rather than writePlainName.
    void convertProperty() {
        m_Parser.CheckToken(toSymbol);
        writeName(m_Parser.TokenString());
        m_Parser.NextToken();
        m_Parser.CheckToken('=');
        m_Parser.NextToken();
        convertValue();
    }

    // Every value counts as a nesting level, so deeply nested lists fail just as deeply nested
    // objects do. The list, set and collection cases leave the parser on their closing ')', ']' or
    // '>', which the final NextToken consumes.
    void convertValue() {
        Depth depth(*this);
        switch (m_Parser.Token()) {
        case toString:
            convertString(); // reads past its last part itself
            return;
        case toInteger:
            m_Writer.WriteInteger(m_Parser.TokenInt());
            break;
        case toFloat:
            convertFloat();
            break;
        case toSymbol:
            // Identifiers are stored behind a length byte, just as names are.
            if (m_Parser.TokenString().size() > 255) {
                m_Parser.Error("Identifier longer than 255 characters");
            }
            m_Writer.WriteIdent(m_Parser.TokenString());
            break;
        case '[':
            convertSet();
            break;
        case '(':
            m_Writer.WriteListBegin();
            m_Parser.NextToken();
            while (m_Parser.Token() != ')') {
                convertValue();
            }
            m_Writer.WriteListEnd();
            break;
        case '{':
            m_Writer.WriteBinary(m_Parser.HexToBinary());
            break;
        case '<':
            convertCollection();
            break;
        default:
            m_Parser.Error("Invalid property value");
        }
        m_Parser.NextToken();
    }

    // A string may continue over several lines joined by '+'.
    void convertString() {
        std::string bytes;
        std::u16string wide;
        bool isWide = false;
        bool nonAscii = false;
        for (;;) {
            m_Parser.CheckToken(toString);
            bytes += m_Parser.TokenBytes();
            wide += m_Parser.TokenWide();
            isWide = isWide || m_Parser.TokenIsWide();
            nonAscii = nonAscii || m_Parser.TokenHasNonAscii();
            if (m_Parser.NextToken() != '+') {
                break;
            }
            m_Parser.NextToken();
        }
        TStream& out = m_Writer.Stream();
        if (isWide) {
            m_Writer.WriteValue(TValueType::vaWString);
            // The length counts UTF-16 units, not bytes, and each unit is written little-endian.
            WriteLE(out, static_cast<std::int32_t>(wide.size()));
            for (char16_t unit : wide) {
                WriteLE(out, static_cast<std::uint16_t>(unit));
            }
            return;
        }
        if (nonAscii) {
            m_Writer.WriteValue(TValueType::vaUTF8String);
            WriteLE(out, static_cast<std::int32_t>(bytes.size()));
        } else if (bytes.size() <= 255) {
            m_Writer.WriteValue(TValueType::vaString);
            const auto length = static_cast<std::uint8_t>(bytes.size());
            out.WriteBuffer(&length, 1);
        } else {
            m_Writer.WriteValue(TValueType::vaLString);
            WriteLE(out, static_cast<std::int32_t>(bytes.size()));
        }
        out.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    }

    // The parser's suffix picks the stored width: 's' for single, 'd' for double, and any other
    // value goes through WriteFloat. A value that does not fit the chosen width, such as 1e50s,
    // becomes infinite on conversion and is reported as out of range.
    void convertFloat() {
        const long double value = m_Parser.TokenFloat();
        switch (m_Parser.FloatType()) {
        case 's': {
            const float f = static_cast<float>(value);
            if (!std::isfinite(f)) {
                m_Parser.Error("Number " + m_Parser.TokenString() + " out of range");
            }
            m_Writer.WriteValue(TValueType::vaSingle);
            std::uint32_t bits = 0;
            // The bit pattern is copied byte for byte and written little-endian.
            std::memcpy(&bits, &f, 4);
            WriteLE(m_Writer.Stream(), bits);
            break;
        }
        case 'd': {
            const double d = static_cast<double>(value);
            if (!std::isfinite(d)) {
                m_Parser.Error("Number " + m_Parser.TokenString() + " out of range");
            }
            m_Writer.WriteValue(TValueType::vaDouble);
            std::uint64_t bits = 0;
            std::memcpy(&bits, &d, 8);
            WriteLE(m_Writer.Stream(), bits);
            break;
        }
        default:
            m_Writer.WriteFloat(value);
            break;
        }
    }

    // Elements are plain names ended by an empty string, so '[]' writes only that terminator.
    void convertSet() {
        m_Writer.WriteValue(TValueType::vaSet);
        m_Parser.NextToken();
        if (m_Parser.Token() != ']') {
            for (;;) {
                m_Parser.CheckToken(toSymbol);
                writePlainName(m_Parser.TokenString());
                if (m_Parser.NextToken() == ']') {
                    break;
                }
                m_Parser.CheckToken(',');
                m_Parser.NextToken();
            }
        }
        m_Writer.WriteStr("");
    }

    // Each 'item [n] ... end' writes its optional index as an integer ahead of the item's own
    // property list. The final list end closes the collection once '>' is reached.
    void convertCollection() {
        m_Writer.WriteValue(TValueType::vaCollection);
        m_Parser.NextToken();
        while (m_Parser.Token() != '>') {
            m_Parser.CheckTokenSymbol("item");
            m_Parser.NextToken();
            if (m_Parser.Token() == '[') {
                m_Parser.NextToken();
                m_Parser.CheckToken(toInteger);
                m_Writer.WriteInteger(m_Parser.TokenInt());
                m_Parser.NextToken();
                m_Parser.CheckToken(']');
                m_Parser.NextToken();
            }
            m_Writer.WriteListBegin();
            while (!m_Parser.TokenSymbolIs("end")) {
                convertProperty();
            }
            m_Writer.WriteListEnd();
            m_Parser.NextToken();
        }
        m_Writer.WriteListEnd();
    }

    TParser& m_Parser;
    TWriter m_Writer;
    // Current nesting of objects and values, kept by Depth.
    int m_Depth = 0;
};

// --- binary to text ---

class BinaryToText {
public:
    BinaryToText(TStream& input, TStream& output) : m_Reader(input), m_Output(output) {}

    // Reads the signature, then one top-level object at indent 0.
    void Convert() {
        m_Reader.ReadSignature();
        convertObject(0);
    }

private:
    class Depth {
    public:
        // Applies the same limit as the text side, but throws EReadError directly.
        explicit Depth(BinaryToText& owner) : m_Owner(owner) {
            if (++m_Owner.m_Depth > MaxNestingDepth) {
                throw EReadError("Description nested too deeply");
            }
        }
        ~Depth() { --m_Owner.m_Depth; }
        Depth(const Depth&) = delete;
        Depth& operator=(const Depth&) = delete;

    private:
        BinaryToText& m_Owner;
    };

    void write(const std::string& text) {
        m_Output.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    }
    // Each line starts with a line break followed by indent spaces; each level adds 2.
    void newLine(int indent) { write("\n" + std::string(static_cast<std::size_t>(indent), ' ')); }

    // Compared with SameText, so 'END' also counts.
    static bool isKeyword(const std::string& name) {
        return SameText(name, "end") || SameText(name, "object") || SameText(name, "inherited") ||
               SameText(name, "inline");
    }

    // Names must survive the trip through the tokenizer: identifiers joined by dots.
    static std::string checkedName(const std::string& name, bool dotted, const char* what) {
        // Each dot-separated part must start with a letter or '_' and continue with letters,
        // digits or '_'. A trailing dot leaves atStart set, and a doubled dot fails the letter
        // test. Without dotted, a '.' fails like any other character. Dotted names equal to a
        // keyword are refused. Example: 'Font.Name' passes, while 'Font.' and '1x' fail.
        bool valid = !name.empty() && !(dotted && isKeyword(name));
        bool atStart = true;
        for (char c : name) {
            if (atStart) {
                valid = valid && (std::isalpha(static_cast<unsigned char>(c)) || c == '_');
                atStart = false;
            } else if (c == '.' && dotted) {
                atStart = true;
            } else {
                valid = valid && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
            }
        }
        if (!valid || atStart) {
            throw EReadError(std::string("Invalid ") + what + " '" + name + "'");
        }
        return name;
    }

    // Values may be any dotted identifier, keywords included: they never start a line.
    static std::string checkedIdent(const std::string& ident) {
        // Keywords are accepted by checking them with an 'x' in front, so 'end' is checked as
        // 'xend' and then written unchanged.
        const std::string probe = isKeyword(ident) ? "x" + ident : ident;
        checkedName(probe, true, "identifier");
        return ident;
    }

    // The prefix test matches ReadObjectHeader: a byte whose high nibble is set holds the flags,
    // otherwise the stream steps back so the byte is read as the class name's length. The header
    // prints like 'inherited Btn: TButton [2]', followed by properties indented 2 more, then each
    // child on its own line, then 'end' at the object's own indent. Only the top-level object ends
    // with a newline.
    void convertObject(int indent) {
        Depth depth(*this);
        std::uint8_t prefix = 0;
        m_Reader.Stream().ReadBuffer(&prefix, 1);
        std::uint8_t flags = 0;
        if ((prefix & 0xF0) == 0xF0) {
            flags = prefix & 0x0F;
        } else {
            m_Reader.Stream().Seek(-1, soFromCurrent);
        }
        std::string position;
        if ((flags & ffChildPos) != 0) {
            position = " [" + std::to_string(m_Reader.ReadInt64()) + "]";
        }
        if ((flags & ~(ffInherited | ffChildPos | ffInline)) != 0 ||
            (flags & (ffInherited | ffInline)) == (ffInherited | ffInline)) {
            throw EReadError("Invalid object flags");
        }
        // Class names may not be dotted, and an empty object name leaves out the 'Name: ' part.
        const std::string className = checkedName(m_Reader.ReadStr(), false, "class name");
        const std::string name = m_Reader.ReadStr();
        std::string header = (flags & ffInherited) != 0 ? "inherited "
                             : (flags & ffInline) != 0  ? "inline "
                                                        : "object ";
        if (!name.empty()) {
            header += checkedName(name, false, "object name") + ": ";
        }
        write(std::string(static_cast<std::size_t>(indent), ' ') + header + className + position);
        while (!m_Reader.EndOfList()) {
            convertProperty(indent + 2);
        }
        m_Reader.ReadListEnd();
        while (!m_Reader.EndOfList()) {
            write("\n");
            convertObject(indent + 2);
        }
        m_Reader.ReadListEnd();
        newLine(indent);
        write("end");
        if (indent == 0) {
            write("\n");
        }
    }

    void convertProperty(int indent) {
        newLine(indent);
        write(checkedName(m_Reader.ReadStr(), true, "property name") + " = ");
        convertValue(indent);
    }

    // NextValue only peeks. Lists and identifiers here, and binaries, sets, collections and wide
    // strings in their helpers, consume the type byte with ReadValue before reading the body.
    void convertValue(int indent) {
        Depth depth(*this);
        const TValueType type = m_Reader.NextValue();
        switch (type) {
        case TValueType::vaList:
            static_cast<void>(m_Reader.ReadValue());
            write("(");
            while (!m_Reader.EndOfList()) {
                newLine(indent + 2);
                convertValue(indent + 2);
            }
            m_Reader.ReadListEnd();
            write(")");
            return;
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        case TValueType::vaInt32:
        case TValueType::vaInt64:
            write(std::to_string(m_Reader.ReadInt64()));
            return;
        case TValueType::vaExtended:
        case TValueType::vaSingle:
        case TValueType::vaDouble:
            write(floatText(m_Reader.ReadFloat(), type));
            return;
        case TValueType::vaString:
        case TValueType::vaLString:
        case TValueType::vaUTF8String:
        case TValueType::vaWString:
            convertString(type);
            return;
        case TValueType::vaIdent:
            static_cast<void>(m_Reader.ReadValue());
            write(checkedIdent(m_Reader.ReadStr()));
            return;
        case TValueType::vaFalse:
        case TValueType::vaTrue:
        case TValueType::vaNil:
            write(m_Reader.ReadIdent());
            return;
        case TValueType::vaBinary:
            convertBinary(indent);
            return;
        case TValueType::vaSet:
            convertSet();
            return;
        case TValueType::vaCollection:
            convertCollection(indent);
            return;
        default:
            // Any other value type cannot be printed and stops the conversion.
            throw EReadError("Value type " + std::to_string(static_cast<int>(type)) +
                             " has no text form");
        }
    }

    // Finds the lowest %Lg precision whose text parses back to the same value at the stored width,
    // so a double 0.1 prints as '0.1d' rather than a long expansion. Integral results gain '.0' so
    // they stay floats: 3 becomes '3.0', or '3.0s' for a single. Extended values get no suffix.
    static std::string floatText(long double value, TValueType type) {
        if (!std::isfinite(value)) {
            throw EReadError("Floating point value has no text form");
        }
        std::string text;
        char buffer[64];
        // If no precision up to 21 matches, the 21-digit text is kept.
        for (int precision = 1; precision <= 21; ++precision) {
            std::snprintf(buffer, sizeof buffer, "%.*Lg", precision, value);
            const long double back = std::strtold(buffer, nullptr);
            const bool same = type == TValueType::vaSingle   ? static_cast<float>(back) == static_cast<float>(value)
                              : type == TValueType::vaDouble ? static_cast<double>(back) == static_cast<double>(value)
                                                             : back == value;
            if (same) {
                break;
            }
        }
        text = buffer;
        if (text.find_first_of(".e") == std::string::npos) {
            const std::size_t digitsEnd = text.size();
            text.insert(digitsEnd, ".0");
        }
        if (type == TValueType::vaSingle) {
            text += 's';
        } else if (type == TValueType::vaDouble) {
            text += 'd';
        }
        return text;
    }

    // Byte strings come back whole from ReadString; only vaUTF8String lets multi-byte characters
    // stay inside quotes.
    void convertString(TValueType type) {
        if (type != TValueType::vaWString) {
            const std::string bytes = m_Reader.ReadString();
            writeQuoted(bytes, type == TValueType::vaUTF8String);
            return;
        }
        // Wide strings keep every UTF-16 unit, lone surrogates included.
        static_cast<void>(m_Reader.ReadValue());
        const std::int64_t units = ReadLE<std::int32_t>(m_Reader.Stream());
        // The length is checked in 64 bits against the bytes left before allocating, so an
        // impossible length fails instead of reserving memory.
        if (units < 0 || units * 2 > BytesLeft(m_Reader.Stream())) {
            throw EReadError("String length beyond the end of the stream");
        }
        std::u16string text(static_cast<std::size_t>(units), u'\0');
        for (char16_t& unit : text) {
            unit = static_cast<char16_t>(ReadLE<std::uint16_t>(m_Reader.Stream()));
        }
        writeWide(text);
    }

    // Printable ASCII (and, in UTF-8 strings, complete multi-byte characters) goes in quotes;
    // every other byte is a #nnn code.
    void writeQuoted(const std::string& bytes, bool utf8) {
        // Quotes open and close as the kind of byte changes, and a quote character inside is
        // doubled. Example: "it's" followed by a line feed prints 'it''s'#10, and "a", line feed,
        // "b" prints 'a'#10'b'. An empty string prints as ''.
        std::string out;
        bool inQuote = false;
        auto quote = [&](bool on) {
            if (on != inQuote) {
                out += '\'';
                inQuote = on;
            }
        };
        for (std::size_t i = 0; i < bytes.size();) {
            const auto c = static_cast<unsigned char>(bytes[i]);
            // Computed only for UTF-8 strings; a sequence longer than 1 byte is copied whole
            // inside quotes.
            const std::size_t seq = utf8 ? Utf8SequenceLength(bytes, i) : 0;
            if (c >= 32 && c < 127) {
                quote(true);
                out += static_cast<char>(c);
                if (c == '\'') {
                    out += '\'';
                }
                ++i;
            } else if (seq > 1) {
                quote(true);
                out.append(bytes, i, seq);
                i += seq;
            } else {
                quote(false);
                out += '#' + std::to_string(c);
                ++i;
            }
        }
        quote(false);
        write(out.empty() ? "''" : out);
    }

    // A high surrogate followed by a low one becomes a single code point; a lone surrogate is
    // written as its own code. Anything outside printable ASCII becomes #code. Example: D83D DE00
    // prints #128512, and a lone D83D prints #55357.
    void writeWide(const std::u16string& text) {
        std::string out;
        bool inQuote = false;
        for (std::size_t i = 0; i < text.size(); ++i) {
            std::uint32_t cp = text[i];
            if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] <= 0xDFFF) {
                cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            }
            const bool printable = cp >= 32 && cp < 127;
            if (printable != inQuote) {
                out += '\'';
                inQuote = printable;
            }
            if (printable) {
                out += static_cast<char>(cp);
                if (cp == '\'') {
                    out += '\'';
                }
            } else {
                out += '#' + std::to_string(cp);
            }
        }
        if (inQuote) {
            out += '\'';
        }
        write(out.empty() ? "''" : out);
    }

    void convertBinary(int indent) {
        static_cast<void>(m_Reader.ReadValue());
        const std::int32_t size = ReadLE<std::int32_t>(m_Reader.Stream());
        // The byte count is checked against what the stream holds before the buffer is allocated.
        if (size < 0 || size > BytesLeft(m_Reader.Stream())) {
            throw EReadError("Binary value longer than the stream");
        }
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
        m_Reader.Stream().ReadBuffer(bytes.data(), size);
        static const char hex[] = "0123456789ABCDEF";
        // Prints two uppercase hex digits per byte and starts a new line every 32 bytes: 40 bytes
        // give a line of 64 digits and a line of 16.
        write("{");
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i % 32 == 0) {
                newLine(indent + 2);
            }
            const char pair[2] = {hex[bytes[i] >> 4], hex[bytes[i] & 15]};
            write(std::string(pair, 2));
        }
        write("}");
    }

    // Reads element names until the empty string that ends a set; the result is '[]' when the
    // first name is empty.
    void convertSet() {
        static_cast<void>(m_Reader.ReadValue());
        write("[");
        bool first = true;
        for (std::string ident = m_Reader.ReadStr(); !ident.empty(); ident = m_Reader.ReadStr()) {
            write((first ? "" : ", ") + checkedName(ident, false, "set element"));
            first = false;
        }
        write("]");
    }

    // An item has an index when its next value is an integer, matching the optional '[n]' the text
    // side writes before the item's list. Items are indented 2 past the collection's indent, and
    // their properties 4.
    void convertCollection(int indent) {
        static_cast<void>(m_Reader.ReadValue());
        write("<");
        while (!m_Reader.EndOfList()) {
            newLine(indent + 2);
            write("item");
            const TValueType next = m_Reader.NextValue();
            if ((next >= TValueType::vaInt8 && next <= TValueType::vaInt32) ||
                next == TValueType::vaInt64) {
                write(" [" + std::to_string(m_Reader.ReadInt64()) + "]");
            }
            m_Reader.ReadListBegin();
            while (!m_Reader.EndOfList()) {
                convertProperty(indent + 4);
            }
            m_Reader.ReadListEnd();
            newLine(indent + 2);
            write("end");
        }
        m_Reader.ReadListEnd();
        write(">");
    }

    TReader m_Reader;
    TStream& m_Output;
    int m_Depth = 0;
};

} // namespace

// Everything from the stream's current position to its end is parsed as the text.
void ObjectTextToBinary(TStream& input, TStream& output) {
    const std::int64_t size = BytesLeft(input);
    std::string text(static_cast<std::size_t>(size), '\0');
    input.ReadBuffer(text.data(), size);
    TParser parser(std::move(text));
    TextToBinary(parser, output).Convert();
}

void ObjectBinaryToText(TStream& input, TStream& output) { BinaryToText(input, output).Convert(); }

// The position is reset to 0 after filling, because writing left it at the end.
std::vector<std::uint8_t> ObjectTextToBinary(const std::string& text) {
    TMemoryStream input;
    input.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
    input.SetPosition(0);
    TMemoryStream output;
    ObjectTextToBinary(input, output);
    return {output.Bytes().begin(), output.Bytes().end()};
}

// Returns the raw output bytes as a string of the same length.
std::string ObjectBinaryToText(const std::vector<std::uint8_t>& binary) {
    TMemoryStream input;
    input.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
    input.SetPosition(0);
    TMemoryStream output;
    ObjectBinaryToText(input, output);
    return {reinterpret_cast<const char*>(output.Memory()), static_cast<std::size_t>(output.Size())};
}

} // namespace vcl
