/*
 * Reads the message pane's bounds, font and start-up lines from the embedded TForm1 description.
 * The binary resource is turned into its text form, a parser is moved to the mReceive object, and
 * each property is stored or skipped until the object's end or a nested object.
 */
#include "tests/support/main_form_pane.h"

#include "platform/unicode/utf8.h"
#include "platform/vcl/object_text.h"
#include "platform/vcl/parser.h"
#include "platform/vcl/streams.h"
#include "platform/vcl/sysutils.h"

#include <map>
#include <stdexcept>

namespace vo::memo_pane {
namespace {

constexpr const char* kFormResource = "TForm1";
constexpr const char* kPaneName = "mReceive";

std::string DescriptionText() {
    vcl::TResourceStream stream(kFormResource);
    const auto* first = stream.Memory();
    return vcl::ObjectBinaryToText(
        std::vector<std::uint8_t>(first, first + static_cast<std::size_t>(stream.Size())));
}

std::string TokenUtf8(const vcl::TParser& parser) {
    return unicode::Utf16ToUtf8(parser.TokenWide());
}

// Moves the parser to the first property of the object named `name`.
void SeekObject(vcl::TParser& parser, const std::string& name) {
    while (parser.Token() != vcl::toEOF) {
        // On a match, skips ':' and the class name so the parser rests on the first property's
        // name; reaching end of file without a match throws.
        if (parser.TokenSymbolIs("object") && parser.NextToken() == vcl::toSymbol &&
            parser.TokenSymbolIs(name)) {
            parser.NextToken(); // ':'
            parser.NextToken(); // the class
            parser.NextToken();
            return;
        }
        parser.NextToken();
    }
    throw std::runtime_error(std::string("the main window's description has no ") + name);
}

// Skips one value whatever its kind, nested lists and sets included.
void SkipValue(vcl::TParser& parser) {
    const char open = parser.Token();
    // For a bracketed value the depth counter follows nested brackets to the matching close; the
    // final NextToken then steps past it, or past a single-token value.
    if (open == '(' || open == '[' || open == '<' || open == '{') {
        int depth = 1;
        while (depth > 0 && parser.NextToken() != vcl::toEOF) {
            const char token = parser.Token();
            depth += (token == '(' || token == '[' || token == '<') ? 1 : 0;
            depth -= (token == ')' || token == ']' || token == '>' || token == '}') ? 1 : 0;
        }
    }
    parser.NextToken();
}

TPaneDescription ReadPane() {
    vcl::TParser parser(DescriptionText());
    SeekObject(parser, kPaneName);
    TPaneDescription pane;
    std::map<std::string, int*> integers = {{"Left", &pane.left},
                                            {"Top", &pane.top},
                                            {"Width", &pane.width},
                                            {"Height", &pane.height},
                                            {"Font.Height", &pane.fontHeight}};
    bool hasLines = false;
    while (parser.Token() == vcl::toSymbol && !parser.TokenSymbolIs("end") &&
           !parser.TokenSymbolIs("object")) {
        // Dotted names such as Font.Height arrive as one symbol, which is what the map keys match.
        const std::string property = parser.TokenString();
        parser.NextToken();
        parser.CheckToken('=');
        parser.NextToken();
        if (const auto found = integers.find(property); found != integers.end()) {
            parser.CheckToken(vcl::toInteger);
            *found->second = static_cast<int>(parser.TokenInt());
            // Erasing each key once it is read lets the check after the loop see which integers
            // were never set; a repeated integer property then falls to SkipValue.
            integers.erase(found);
            parser.NextToken();
        } else if (property == "Font.Name") {
            parser.CheckToken(vcl::toString);
            pane.fontName = TokenUtf8(parser);
            parser.NextToken();
        } else if (property == "Lines.Strings") {
            parser.CheckToken('(');
            while (parser.NextToken() == vcl::toString) {
                pane.lines.push_back(TokenUtf8(parser));
            }
            parser.CheckToken(')');
            parser.NextToken();
            hasLines = true;
        } else {
            SkipValue(parser);
        }
    }
    // All five integers, a non-empty font name and a lines list must have been read.
    if (!integers.empty() || pane.fontName.empty() || !hasLines) {
        throw std::runtime_error("the main window's pane lacks its bounds, font or lines");
    }
    return pane;
}

} // namespace

const TPaneDescription& MainFormPane() {
    // Initialised on the first call; if ReadPane throws, the static stays unset and the next call
    // reads again.
    static const TPaneDescription pane = ReadPane();
    return pane;
}

} // namespace vo::memo_pane
