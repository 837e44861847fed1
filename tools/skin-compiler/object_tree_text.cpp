/*
 * Converts between objects.txt and the object trees of a skin source. Reading refuses stray
 * carriage returns and turns the text into one binary block per top-level object. TTreeReader then
 * rebuilds each block, checking depth, flags, class, sibling names and every property, before the
 * object is added to the source. Writing runs each top-level object through TNestedWriter, which
 * writes children as nested object blocks instead of the "Objects" property, and turns each block
 * back into text. Both directions share one layout: properties, a list end, children, a list end.
 */
#include "tools/skin-compiler/object_tree_text.h"

#include "platform/vcl/filer.h"
#include "platform/vcl/object_text.h"
#include "skin/rv3/Theme_rv3objects.h"
#include "skin/rv3/property_reader.h"
#include "tools/skin-compiler/case_fold.h"
#include "tools/skin-compiler/folder_error.h"
#include "tools/skin-compiler/line_ends.h"

#include <algorithm>
#include <memory>
#include <set>
#include <vector>

namespace skin_compiler {
namespace {

constexpr char kChildrenProperty[] = "Objects";

// Writes object blocks with the children nested and without the "Objects" property.
class TNestedWriter : public vcl::TWriter {
public:
    using vcl::TWriter::TWriter;

    void DefineBinaryProperty(const std::string& name, const TStreamProc& readData,
                              const TStreamProc& writeData, bool hasData) override {
        // The name comparison ignores case. Every other binary property is written as usual, and
        // the children appear instead as the nested blocks written by WriteObject.
        if (!vcl::SameText(name, kChildrenProperty)) {
            vcl::TWriter::DefineBinaryProperty(name, readData, writeData, hasData);
        }
    }

    void WriteObject(vo::TRvSkinObject& object) {
        vcl::WriteObjectHeader(*this, {.className = object.ClassName(), .name = object.Name()});
        WriteProperties(object);
        // The first list end closes the properties and the second closes the children, the layout
        // that TTreeReader::ReadObject reads back with its two EndOfList loops.
        WriteListEnd();
        for (int i = 0; i < object.GetCount(); ++i) {
            WriteObject(*object.GetObject(i));
        }
        WriteListEnd();
    }
};

// Whether `path` ("Left", "Font.Height", "Bitmap.Name") names a published property.
bool HasProperty(vcl::TPersistent& instance, const std::string& path) {
    vcl::TPersistent* target = &instance;
    std::size_t start = 0;
    // Each segment before a dot must be a class property that is not a reference and holds an
    // object: "Font.Height" steps into the Font object and looks up Height there. The last segment
    // only has to exist, of any kind.
    for (std::size_t dot = path.find('.'); dot != std::string::npos;
         start = dot + 1, dot = path.find('.', start)) {
        const vcl::TPropInfo* prop =
            target->ClassType().FindProperty(std::string_view(path).substr(start, dot - start));
        if (prop == nullptr || prop->Kind != vcl::TTypeKind::tkClass || prop->IsReference) {
            return false;
        }
        // A null or non-persistent object behind the property ends the walk with false.
        target = dynamic_cast<vcl::TPersistent*>(prop->GetObj(*target));
        if (target == nullptr) {
            return false;
        }
    }
    return target->ClassType().FindProperty(std::string_view(path).substr(start)) != nullptr;
}

// Reads the nested binary form of one top-level object and its subtree.
class TTreeReader {
public:
    TTreeReader(vcl::TCustomMemoryStream& stream, const std::string& fileName)
        : m_Stream(stream), m_Reader(stream), m_FileName(fileName) {}

    std::unique_ptr<vo::TRvSkinObject> ReadTopLevel(std::set<std::string>& siblingNames) {
        // A bad signature is refused with no object named, because none has been read yet.
        Guard({}, [this] { m_Reader.ReadSignature(); });
        std::unique_ptr<vo::TRvSkinObject> holder;
        // A null parent makes ReadObject hand the new object to `holder`; children are owned by
        // their parent instead.
        ReadObject(nullptr, holder, {}, siblingNames, 0);
        return holder;
    }

private:
    [[noreturn]] void Refuse(const std::string& object, const std::string& property,
                             const std::string& reason) const {
        throw ESkinFolderError(m_FileName, object, property, reason);
    }

    // Runs `step`, turning a toolkit error into a refusal about `object`.
    template <class Step> void Guard(const std::string& object, Step&& step) {
        try {
            step();
        } catch (const ESkinFolderError&) {
            throw;
        } catch (const vcl::Exception& e) {
            Refuse(object, {}, e.what());
        }
    }

    void ReadObject(vo::TRvSkinObject* parent, std::unique_ptr<vo::TRvSkinObject>& holder,
                    const std::string& parentPath, std::set<std::string>& siblingNames, int depth) {
        vcl::ObjectHeader header;
        // The header is guarded with the parent's path, because this object's name is not known
        // until the header has been read.
        Guard(parentPath, [&] { header = vcl::ReadObjectHeader(m_Reader); });
        const std::string path = parentPath.empty() ? header.name : parentPath + "\\" + header.name;
        // The top-level object has depth 0, so at most kMaxObjectDepth levels are accepted. The
        // check comes before anything is made, which bounds the recursion.
        if (depth >= vo::kMaxObjectDepth) {
            Refuse(path, {},
                   "nested more than " + std::to_string(vo::kMaxObjectDepth) + " levels deep");
        }
        if (header.flags != 0) {
            Refuse(path, {}, "inherited, inline and positioned objects have no place in a skin");
        }
        const vcl::TMetaClass* cls = vo::GetSkinObjectClass(header.className);
        if (cls == nullptr) {
            Refuse(path, {}, "unknown class " + header.className);
        }
        // Names are compared case-folded, so "Panel" and "panel" under one parent are refused.
        // Each parent starts a fresh set, so a name may repeat in other branches.
        if (!siblingNames.insert(CaseFolded(header.name)).second) {
            Refuse(path, {}, "a sibling has the same name");
        }
        vo::TRvSkinObject* object = nullptr;
        Guard(path, [&] {
            // If the cast fails, the refusal passes through Guard while `made` still owns the new
            // component, which is destroyed on the way out.
            std::unique_ptr<vcl::TComponent> made(cls->NewComponent(parent));
            object = dynamic_cast<vo::TRvSkinObject*>(made.get());
            if (object == nullptr) {
                Refuse(path, {}, "class " + header.className + " makes no skin object");
            }
            if (parent == nullptr) {
                // The top-level object passes to `holder` before `made` lets go of it, so it has
                // an owner at every point.
                holder.reset(object);
            }
            static_cast<void>(made.release()); // owned by the parent or by `holder`
            // Naming happens inside Guard, so a name the toolkit rejects is refused with this
            // object's path.
            object->SetName(header.name);
        });
        while (!m_Reader.EndOfList()) {
            ReadProperty(*object, path);
        }
        m_Reader.ReadListEnd();
        std::set<std::string> childNames;
        while (!m_Reader.EndOfList()) {
            // This stays empty, because with a non-null parent the child belongs to that parent.
            std::unique_ptr<vo::TRvSkinObject> unused;
            ReadObject(object, unused, path, childNames, depth + 1);
        }
        m_Reader.ReadListEnd();
    }

    void ReadProperty(vo::TRvSkinObject& object, const std::string& path) {
        // The position before the name is kept so that the generic reader can start again at the
        // name.
        const std::int64_t start = m_Stream.Position();
        const std::string name = m_Reader.ReadStr();
        if (vcl::SameText(name, kChildrenProperty)) {
            Refuse(path, name, "children are written as nested objects");
        }
        // This is checked before reading, so an unknown name gives a message naming the class
        // rather than a toolkit error.
        if (!HasProperty(object, name)) {
            Refuse(path, name, "unknown property of class " + object.ClassName());
        }
        try {
            // ReadKnownProperty handles the names it knows and answers false for the rest. In that
            // case the stream is wound back and the toolkit reader reads both name and value
            // itself.
            if (!vo::ReadKnownProperty(m_Reader, object, name)) {
                m_Stream.SetPosition(start);
                m_Reader.ReadProperty(object);
            }
        } catch (const vcl::Exception& e) {
            Refuse(path, name, e.what());
        }
    }

    vcl::TCustomMemoryStream& m_Stream;
    vcl::TReader m_Reader;
    // The file name is held by reference and must outlive the reader, as it does when
    // ReadObjectTreeText makes a temporary reader for each block.
    const std::string& m_FileName;
};

} // namespace

void ReadObjectTreeText(const std::string& text, const std::string& fileName,
                        vo::TRvSkinSource& source) {
    // The whole text is checked first, so a stray CR is refused with its line number before the
    // text is converted.
    RefuseStrayCarriageReturns(text, fileName);
    std::vector<std::vector<std::uint8_t>> blocks;
    try {
        blocks = vcl::ObjectListTextToBinary(text);
    } catch (const vcl::Exception& e) {
        throw ESkinFolderError(fileName, {}, {}, e.what());
    }
    std::set<std::string> topLevelNames;
    // Seeding the set with the objects already in the source makes a new top-level object clash
    // with them too, ignoring case.
    for (int i = 0; i < source.GetCount(); ++i) {
        topLevelNames.insert(CaseFolded(source.GetObject(i)->Name()));
    }
    for (const std::vector<std::uint8_t>& block : blocks) {
        vo::TRvSpanStream stream(block);
        std::unique_ptr<vo::TRvSkinObject> object =
            TTreeReader(stream, fileName).ReadTopLevel(topLevelNames);
        // Readers of skin files give every font of a loaded object the default character set;
        // the file holds what they will see.
        object->SetCharset(vcl::DEFAULT_CHARSET);
        // The source takes ownership of the object.
        source.Add(std::move(object));
    }
}

std::string ObjectTreeText(const vo::TRvSkinSource& source) {
    std::string text;
    for (int i = 0; i < source.GetCount(); ++i) {
        vcl::TMemoryStream binary;
        TNestedWriter writer(binary);
        // Each top-level object gets its own stream and signature, so ObjectBinaryToText gets one
        // signed block per object, matching the one block per object that ObjectListTextToBinary
        // gives the reader.
        writer.WriteSignature();
        writer.WriteObject(*source.GetObject(i));
        // A newline goes between blocks, not after the last one.
        if (i > 0) {
            text += "\n";
        }
        text += vcl::ObjectBinaryToText({binary.Bytes().begin(), binary.Bytes().end()});
    }
    return text;
}

} // namespace skin_compiler
