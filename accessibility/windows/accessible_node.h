// One node of the window's tree as the real accessibility interface's object (IAccessible): what a
// screen reader gets for a window's client (WM_GETOBJECT) and for each child it walks to. The
// node holds the key alone and looks its control up on every call, so a client holding it after
// the control went away gets RPC_E_DISCONNECTED, never a dangling pointer. A child id names the
// node's own children (1 for the first); CHILDID_SELF the node. A skinned frame's caption
// buttons follow its controls as child ids without objects of their own.
#pragma once

#include "accessibility/windows/caption_buttons.h"
#include "accessibility/windows/deferred_work.h"

#include <memory>
#include <optional>
#include <string>

namespace accessibility {

class AccessibleNode final : public IAccessible {
public:
    // A new node with one reference, which the caller owns.
    [[nodiscard]] static AccessibleNode* Create(const NodeKey& key,
                                                std::weak_ptr<DeferredWork> work);

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // IDispatch, answered from the system's description of IAccessible.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** result) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focused) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selected) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                          VARIANT child) override;
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

private:
    AccessibleNode(const NodeKey& key, std::weak_ptr<DeferredWork> work);
    ~AccessibleNode() = default;

    struct Target {
        std::unique_ptr<AccessibleControl> control;
        // Set when the child id names one of CONTROL's caption buttons rather than CONTROL.
        std::optional<CaptionButton> button;
        HRESULT error = S_OK;
    };
    // The node itself or one of its children, as a child id names it.
    [[nodiscard]] Target Resolve(const VARIANT& child) const;
    // A VARIANT naming KEY from this node: CHILDID_SELF or a new node of its own.
    void Describe(const NodeKey& key, VARIANT* result) const;
    using ReadControl = std::optional<std::string> (*)(const AccessibleControl&);
    using ReadButton = std::optional<std::string> (*)(const CaptionButton&);
    [[nodiscard]] HRESULT AnswerText(const VARIANT& child, BSTR* out, ReadControl read,
                                     ReadButton readButton = nullptr);

    // Where DIRECTION leads from START when the caption buttons are involved: a child id.
    [[nodiscard]] std::optional<LONG> NavigateByChildId(LONG direction, const VARIANT& start) const;
    [[nodiscard]] HRESULT PressCaptionButton(const AccessibleControl& frame,
                                             const std::string& name) const;

    LONG m_References = 1;
    NodeKey m_Key;
    std::weak_ptr<DeferredWork> m_Work;
};

} // namespace accessibility
