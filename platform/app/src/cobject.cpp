// Run-time class records and the kind-of test.
#include "app/cobject.h"

// Creates objects through their class records and tests kinship by following base pointers up to
// CObject, whose null base ends the walk; a class counts as derived from itself, and a record
// without a create function yields null.
CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const {
    for (const CRuntimeClass* cls = this; cls; cls = cls->m_pBaseClass)
        if (cls == base) return TRUE;
    return FALSE;
}

CRuntimeClass* CObject::GetThisClass() {
    static CRuntimeClass cls{"CObject", int(sizeof(CObject)), 0xFFFF, nullptr, nullptr};
    return &cls;
}

CRuntimeClass* CObject::GetRuntimeClass() const { return CObject::GetThisClass(); }

BOOL CObject::IsKindOf(const CRuntimeClass* cls) const { return GetRuntimeClass()->IsDerivedFrom(cls); }
