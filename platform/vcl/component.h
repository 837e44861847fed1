// TComponent: named objects that own other components, tell each other about insertion and
// removal, and are created and filled from stored descriptions.
#pragma once

#include "platform/vcl/persistent.h"
#include "platform/vcl/sets.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

class TReader;
class TWriter;

enum class TOperation : std::uint8_t { opInsert, opRemove };
using enum TOperation;

enum class TComponentStateItem : std::uint8_t {
    csLoading,
    csReading,
    csWriting,
    csDestroying,
    csDesigning,
    csAncestor,
    csUpdating,
    csFixups,
    csFreeNotification,
    csInline,
    csDesignInstance,
};
using TComponentState = TSet<TComponentStateItem>;
using enum TComponentStateItem;

using TGetChildProc = std::function<void(TComponent* child)>;

class TComponent : public TPersistent {
    VCL_DECLARE_CLASS(TComponent)
public:
    // With an owner, the owner owns the new component and frees it; without one, the creator
    // does (hold it in a std::unique_ptr).
    explicit TComponent(TComponent* owner);
    ~TComponent() override;
    // Marks this component and its owned components as being destroyed, then deletes it, so
    // that derived destructors already see csDestroying (a plain delete does not).
    void Free();

    [[nodiscard]] TComponent* Owner() const { return m_Owner; }
    [[nodiscard]] int ComponentCount() const { return static_cast<int>(m_Components.size()); }
    [[nodiscard]] TComponent* Components(int index) const;
    [[nodiscard]] int ComponentIndex() const;
    [[nodiscard]] TComponent* FindComponent(std::string_view name) const;

    [[nodiscard]] const std::string& Name() const { return m_Name; }
    virtual void SetName(const std::string& name);
    [[nodiscard]] int Tag() const { return m_Tag; }
    void SetTag(int tag) { m_Tag = tag; }
    [[nodiscard]] TComponentState ComponentState() const { return m_ComponentState; }
    void SetDesigning(bool designing);

    // Takes ownership of a component that has no owner.
    void InsertComponent(TComponent* component);
    // Gives ownership back to the caller; owned components are told with opRemove.
    [[nodiscard]] std::unique_ptr<TComponent> RemoveComponent(TComponent* component);
    // Frees the owned components, last created first. Derived classes whose owned components
    // still use them call this in their own destructor.
    void DestroyComponents();
    void Destroying();

    // Asks `component` to tell this one (with Notification(opRemove)) when it is freed, also
    // when it belongs to another owner.
    void FreeNotification(TComponent* component);
    void RemoveFreeNotification(TComponent* component);

    // Framework behaviour: forget free-notification links to a removed component and pass the
    // news to every owned component. Overrides clear their references, then call this.
    virtual void Notification(TComponent* component, TOperation operation);

    // After a stored description has been read and its references resolved.
    virtual void Loaded();
    virtual void ReadState(TReader& reader);
    virtual void WriteState(TWriter& writer);
    // Hooks for components that sit inside another component of the description (controls).
    [[nodiscard]] virtual bool HasParent() const { return false; }
    [[nodiscard]] virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) {}
    // The components a writer stores inside this one; by default, when this is the root, the
    // owned components without a parent.
    virtual void GetChildren(const TGetChildProc& proc, TComponent* root);

    // Name of the published method an event was bound to when read, so a writer can store it.
    [[nodiscard]] std::string BoundMethodName(std::string_view eventName) const;
    void SetBoundMethodName(std::string_view eventName, const std::string& methodName);

    [[nodiscard]] TPersistent* GetOwner() const override { return m_Owner; }
    [[nodiscard]] std::string GetNamePath() const override { return m_Name; }

protected:
    virtual void ValidateRename(TComponent* component, const std::string& curName,
                                const std::string& newName);

private:
    friend class TReader;
    friend class TWriter;
    void RemoveFreeNotifications();

    TComponent* m_Owner = nullptr;
    std::vector<std::unique_ptr<TComponent>> m_Components;
    std::vector<TComponent*> m_FreeNotifies;
    std::vector<std::pair<std::string, std::string>> m_BoundMethods;
    std::string m_Name;
    int m_Tag = 0;
    TComponentState m_ComponentState;
};

[[nodiscard]] bool IsValidIdent(std::string_view ident);

} // namespace vcl
