// The names and roles that assistive technology reads of a control, set by
// dynamic annotation of the control's MSAA properties: the calls behind
// native.h's Annotate and ClearAnnotation.
#include <windows.h>
#include <initguid.h>
#include <oleacc.h>

#include "native.h"
#include "utf16.h"

namespace native {

namespace {

// CLSID_CAccPropServices, which the cross toolchain's libraries lack.
const CLSID kAccPropServices = {0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};

HWND Hwnd(Window window)
{
    return reinterpret_cast<HWND>(window);
}

// The system's annotation service, on this thread's COM apartment (joined
// once, for the thread's life: the annotations live as long as the windows).
IAccPropServices* Service()
{
    static thread_local IAccPropServices* service = [] {
        IAccPropServices* made = nullptr;
        const HRESULT joined = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (FAILED(joined) && joined != RPC_E_CHANGED_MODE)
            return made;
        if (FAILED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IAccPropServices, reinterpret_cast<void**>(&made))))
            made = nullptr;
        return made;
    }();
    return service;
}

} // namespace

bool Annotate(Window control, const std::string& name, bool statusLine)
{
    IAccPropServices* service = Service();
    if (!service)
        return false;
    bool done = true;
    if (!name.empty()) {
        const std::wstring wide = ToUtf16(name).value_or(std::wstring());
        done = SUCCEEDED(service->SetHwndPropStr(Hwnd(control), OBJID_CLIENT, CHILDID_SELF,
                                                 PROPID_ACC_NAME, wide.c_str()));
    }
    if (statusLine) {
        VARIANT role;
        VariantInit(&role);
        role.vt = VT_I4;
        role.lVal = ROLE_SYSTEM_STATUSBAR;
        done = SUCCEEDED(service->SetHwndProp(Hwnd(control), OBJID_CLIENT, CHILDID_SELF,
                                              PROPID_ACC_ROLE, role)) && done;
    }
    return done;
}

void ClearAnnotation(Window control)
{
    MSAAPROPID properties[] = {PROPID_ACC_NAME, PROPID_ACC_ROLE};
    if (IAccPropServices* service = Service())
        service->ClearHwndProps(Hwnd(control), OBJID_CLIENT, CHILDID_SELF, properties, 2);
}

} // namespace native
