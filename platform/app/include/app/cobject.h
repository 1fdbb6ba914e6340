#pragma once
// Run-time classes: every framework class can tell its class, whether it is
// a kind of another, and (when declared dynamically creatable) be made from
// its class record alone.
//
//   class CMainFrame : public CFrameWnd { DECLARE_DYNCREATE(CMainFrame) ... };
//   IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)                // in the .cpp
//   CObject* made = RUNTIME_CLASS(CMainFrame)->CreateObject();
//   if (made->IsKindOf(RUNTIME_CLASS(CWnd))) ...
#include "app/win_types.h"

class CObject;

struct CRuntimeClass {
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new object of this class; null unless it is dynamically creatable.
    CObject* CreateObject() const;
    // This class or one of its bases is `base`.
    BOOL IsDerivedFrom(const CRuntimeClass* base) const;
};

class CObject {
public:
    virtual ~CObject() = default;
    virtual CRuntimeClass* GetRuntimeClass() const;
    BOOL IsKindOf(const CRuntimeClass* cls) const;
    static CRuntimeClass* GetThisClass();

protected:
    CObject() = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                       \
public:                                                   \
    static CRuntimeClass* GetThisClass();                 \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name) \
    DECLARE_DYNAMIC(class_name)       \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define APP_IMPLEMENT_RUNTIMECLASS(class_name, base_name, create)                                        \
    CRuntimeClass* class_name::GetThisClass() {                                                         \
        static CRuntimeClass cls{#class_name, int(sizeof(class_name)), 0xFFFF, create,                 \
                                 RUNTIME_CLASS(base_name)};                                            \
        return &cls;                                                                                    \
    }                                                                                                   \
    CRuntimeClass* class_name::GetRuntimeClass() const { return class_name::GetThisClass(); }

#define IMPLEMENT_DYNAMIC(class_name, base_name) APP_IMPLEMENT_RUNTIMECLASS(class_name, base_name, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_name)                              \
    CObject* class_name::CreateObject() { return new class_name; }             \
    APP_IMPLEMENT_RUNTIMECLASS(class_name, base_name, &class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_name, schema) IMPLEMENT_DYNCREATE(class_name, base_name)
