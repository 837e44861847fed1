// Readers and writers of the binary form of stored descriptions ("TPF0"): one object per block
// with its class and name, its properties as name, value-type tag and value, a zero byte, its
// nested objects and another zero byte.
#pragma once

#include "platform/vcl/component.h"
#include "platform/vcl/object_block.h"
#include "platform/vcl/streams.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vcl {

class TCollection;

enum class TValueType : std::uint8_t {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble,
};

// Flags of the optional prefix byte (0xF0 | flags) in front of an object's class name.
inline constexpr std::uint8_t ffInherited = 0x01;
inline constexpr std::uint8_t ffChildPos = 0x02;
inline constexpr std::uint8_t ffInline = 0x04;

inline constexpr char FilerSignature[4] = {'T', 'P', 'F', '0'};

class TFiler {
public:
    using TReaderProc = std::function<void(TReader&)>;
    using TWriterProc = std::function<void(TWriter&)>;
    using TStreamProc = std::function<void(TStream&)>;

    explicit TFiler(TStream& stream) : m_Stream(stream) {}
    TFiler(const TFiler&) = delete;
    TFiler& operator=(const TFiler&) = delete;
    virtual ~TFiler() = default;

    // A property that the published table does not describe, read and written by callbacks.
    virtual void DefineProperty(const std::string& name, const TReaderProc& readData,
                                const TWriterProc& writeData, bool hasData) = 0;
    // A property whose value is a block of bytes (tag vaBinary).
    virtual void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                                      const TStreamProc& writeData, bool hasData) = 0;

    [[nodiscard]] TComponent* Root() const { return m_Root; }
    void SetRoot(TComponent* root) { m_Root = root; }
    [[nodiscard]] TStream& Stream() const { return m_Stream; }

protected:
    TStream& m_Stream;
    TComponent* m_Root = nullptr;
};

class TReader : public TFiler {
public:
    // Called for an unknown property or a value of the wrong kind; setting `handled` skips the
    // value and goes on, otherwise the reader raises EReadError with the message.
    using TReaderError = std::function<void(const std::string& message, bool& handled)>;

    explicit TReader(TStream& stream) : TFiler(stream) {}

    // Reads a whole description into an existing root component.
    void ReadRootComponent(TComponent& root);
    // Reads a whole description, creating the root through the class registry.
    [[nodiscard]] std::unique_ptr<TComponent> ReadRootComponent();
    void ReadSignature();
    // Reads one nested component block: created through the class registry, owned by the root.
    TComponent* ReadComponent(TComponent* parent);
    // Properties, then nested components, of a component whose header has been read.
    void ReadData(TComponent& instance);
    void ReadProperty(TPersistent& instance);
    void ReadCollection(TCollection& collection);

    [[nodiscard]] TValueType ReadValue();
    [[nodiscard]] TValueType NextValue();
    void CheckValue(TValueType value);
    [[nodiscard]] bool EndOfList();
    void ReadListBegin() { CheckValue(TValueType::vaList); }
    void ReadListEnd() { CheckValue(TValueType::vaNull); }
    [[nodiscard]] std::int64_t ReadInt64();
    [[nodiscard]] int ReadInteger();
    [[nodiscard]] bool ReadBoolean();
    [[nodiscard]] long double ReadFloat();
    [[nodiscard]] std::string ReadString();
    [[nodiscard]] std::string ReadIdent();
    [[nodiscard]] std::string ReadStr(); // length byte and characters
    void SkipValue();

    [[nodiscard]] TComponent* Owner() const { return m_Owner; }
    [[nodiscard]] TComponent* Parent() const { return m_Parent; }
    void SetOnError(TReaderError onError) { m_OnError = std::move(onError); }

    void DefineProperty(const std::string& name, const TReaderProc& readData,
                        const TWriterProc& writeData, bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                              const TStreamProc& writeData, bool hasData) override;

private:
    struct Fixup {
        TObject* instance;
        const TPropInfo* prop;
        std::string name;
    };
    void ReadRoot(TComponent& root);
    void ReadPropValue(TPersistent& instance, const TPropInfo& prop);
    void ReadEvent(TPersistent& instance, const TPropInfo& prop);
    std::uint64_t ReadSet(const TEnumInfo& type);
    void PropertyError(const std::string& message);
    void FixupReferences();
    [[nodiscard]] std::string ReadBytes(std::int64_t count);
    void SkipBytes(std::int64_t count);

    TReaderError m_OnError;
    TComponent* m_Owner = nullptr;
    TComponent* m_Parent = nullptr;
    std::vector<TComponent*> m_Loaded;
    std::vector<Fixup> m_Fixups;
    std::string m_PropName;
    bool m_PropFound = false;
    int m_Depth = 0;
};

class TWriter : public TFiler {
public:
    explicit TWriter(TStream& stream) : TFiler(stream) {}

    void WriteRootComponent(TComponent& root);
    void WriteSignature();
    void WriteComponent(TComponent& component);
    // Header, properties and nested components of one component.
    void WriteData(TComponent& instance);
    void WriteProperties(TPersistent& instance);
    void WriteCollection(TCollection& collection);

    void WriteValue(TValueType value);
    void WriteListBegin() { WriteValue(TValueType::vaList); }
    void WriteListEnd() { WriteValue(TValueType::vaNull); }
    void WriteInteger(std::int64_t value); // in the smallest integer tag that holds it
    void WriteBoolean(bool value);
    void WriteFloat(long double value);
    void WriteString(const std::string& value);
    void WriteIdent(const std::string& ident);
    void WriteStr(const std::string& value); // length byte and characters
    void WriteBinary(std::span<const std::uint8_t> bytes);
    void WritePropName(const std::string& name);

    void DefineProperty(const std::string& name, const TReaderProc& readData,
                        const TWriterProc& writeData, bool hasData) override;
    void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                              const TStreamProc& writeData, bool hasData) override;

private:
    void WriteProperty(TPersistent& instance, const TPropInfo& prop);
    [[nodiscard]] std::string ReferenceName(const TComponent& component) const;

    std::string m_PropPath;
};

// Helpers shared by the reader, the writer and the text conversion.
[[nodiscard]] long double ExtendedToLongDouble(const std::uint8_t bytes[10]);
void LongDoubleToExtended(long double value, std::uint8_t bytes[10]);

// Reads or writes a whole description from or into a stream.
[[nodiscard]] std::unique_ptr<TComponent> ReadComponentRes(TStream& stream);
void ReadComponentRes(TStream& stream, TComponent& root);
void WriteComponentRes(TStream& stream, TComponent& root);

} // namespace vcl
