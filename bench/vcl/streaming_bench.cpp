// Stored descriptions: text/binary conversion and reading into components, for a window-sized
// description (a few dozen components, a 41-line memo, a 58 KiB binary property).
#include "platform/vcl/classes.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vcl;

// A component with three published properties (Left, Caption, Lines) and one binary property,
// Data, declared through DefineProperties rather than the publisher.
class TBenchControl : public TComponent {
    VCL_DECLARE_CLASS(TBenchControl)
public:
    explicit TBenchControl(TComponent* owner) : TComponent(owner) {}
    int Left() const { return m_Left; }
    void SetLeft(int value) { m_Left = value; }
    std::string Caption() const { return m_Caption; }
    void SetCaption(const std::string& value) { m_Caption = value; }
    TStringList* Lines() const { return m_Lines.get(); }
    // The last argument is true only when m_Data holds bytes.
    void DefineProperties(TFiler& filer) override {
        filer.DefineBinaryProperty(
            "Data", [this](TStream& s) { m_Data.LoadFromStream(s); },
            [this](TStream& s) { m_Data.SaveToStream(s); }, m_Data.Size() > 0);
    }

private:
    int m_Left = 0;
    std::string m_Caption;
    std::unique_ptr<TStringList> m_Lines = std::make_unique<TStringList>();
    TMemoryStream m_Data;
};

const TMetaClass& TBenchControl::StaticClass() {
    static const TClassOf<TBenchControl> meta(
        "TBenchControl", &TComponent::StaticClass(), [](TPublisher<TBenchControl>& p) {
            // Left is published with a default of 0.
            p.Integer("Left", &TBenchControl::Left, &TBenchControl::SetLeft).Default(0);
            p.String("Caption", &TBenchControl::Caption, &TBenchControl::SetCaption);
            // Lines has only a getter, so the property goes through the string list the control
            // owns.
            p.Object("Lines", TStringList::StaticClass(), &TBenchControl::Lines);
        });
    return meta;
}

// Form1 holds 30 controls, a Memo with 41 lines and a Store with binary Data, 33 objects in all.
std::string windowText() {
    std::string text =
        "object Form1: TBenchControl\n  Caption = 'Zarv M640 Firmware Upgrade Utility'\n";
    for (int i = 0; i < 30; ++i) {
        text += "  object Control" + std::to_string(i) +
                ": TBenchControl\n    Left = " + std::to_string(i * 7) +
                "\n    Caption = 'Control number " + std::to_string(i) + "'\n  end\n";
    }
    text += "  object Memo: TBenchControl\n    Lines.Strings = (";
    for (int i = 0; i < 41; ++i) {
        text +=
            "\n      'Line " + std::to_string(i) + " of the instructions, about sixty characters'";
    }
    text += ")\n  end\n  object Store: TBenchControl\n    Data = {";
    // Data is 58172 bytes written as two hex digits each, 32 bytes to a line, so 1818 lines; byte
    // 1, for example, is 7 then D.
    for (int i = 0; i < 58172; ++i) {
        if (i % 32 == 0) {
            text += "\n      ";
        }
        static const char hex[] = "0123456789ABCDEF";
        text += hex[(i * 7) & 15];
        text += hex[(i * 13) & 15];
    }
    text += "}\n  end\nend\n";
    return text;
}

void TextToBinary(benchmark::State& state) {
    const std::string text = windowText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ObjectTextToBinary(text));
    }
    // Throughput is measured on the input text, not on the binary produced.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(TextToBinary);

void BinaryToText(benchmark::State& state) {
    // The binary is made once before the loop, and its size is the throughput counted.
    const std::vector<std::uint8_t> binary = ObjectTextToBinary(windowText());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ObjectBinaryToText(binary));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * binary.size()));
}
BENCHMARK(BinaryToText);

void ReadComponents(benchmark::State& state) {
    // Registers the class before reading, since every object in the text names TBenchControl.
    RegisterClass(TBenchControl::StaticClass());
    const std::vector<std::uint8_t> binary = ObjectTextToBinary(windowText());
    for (auto _ : state) {
        // A fresh stream each iteration, rewound to position 0 after writing so the read starts at
        // the first byte.
        TMemoryStream stream;
        stream.WriteBuffer(binary.data(), static_cast<std::int64_t>(binary.size()));
        stream.SetPosition(0);
        benchmark::DoNotOptimize(ReadComponentRes(stream));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * binary.size()));
}
BENCHMARK(ReadComponents);

} // namespace
