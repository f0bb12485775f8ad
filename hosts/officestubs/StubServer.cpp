// The in-process server: class factories for the two stand-ins and their registration under
// HKEY_CLASSES_ROOT (class id, in-process server, programmatic identifier). DllRegisterServer
// takes both names; DllInstall with "free-names" (regsvr32 /n /i:free-names) takes only the names
// no other server holds, for a prefix where the user may have installed the applications.
#include "ExcelStub.h"
#include "StubControl.h"
#include "WordStub.h"

#include <windows.h>
#include <objbase.h>
#include <olectl.h>

#include <string>

namespace officestubs {

namespace {

HMODULE module = nullptr;

struct ServerClass {
    CLSID clsid;
    const wchar_t* clsidText;
    const wchar_t* progId;
    const wchar_t* app;
    StubObject* (*create)();
};

const ServerClass kClasses[] = {
    {{0x91ec3ad9, 0xf133, 0x4e17, {0x8e, 0x8c, 0x88, 0xd0, 0x56, 0xe9, 0x59, 0x9c}},
     L"{91EC3AD9-F133-4E17-8E8C-88D056E9599C}", L"Excel.Application", L"Excel", CreateExcelApplication},
    {{0x0f054a9d, 0x3c77, 0x47c1, {0x93, 0xac, 0xf5, 0xeb, 0xb2, 0x36, 0x5c, 0xdb}},
     L"{0F054A9D-3C77-47C1-93AC-F5EBB2365CDB}", L"Word.Application", L"Word", CreateWordApplication},
};

class ClassFactory : public IClassFactory {
public:
    explicit ClassFactory(const ServerClass& cls) : m_class(cls) {}
    virtual ~ClassFactory() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        if (riid == IID_IUnknown || riid == IID_IClassFactory) {
            *object = static_cast<IClassFactory*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_refs)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        LONG left = InterlockedDecrement(&m_refs);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (outer)
            return CLASS_E_NOAGGREGATION;
        const std::wstring what = std::wstring(m_class.app) + L".create";
        if (ShouldFail(what)) {
            LogLine(L"FAILED " + std::wstring(m_class.app) + L" create");
            return E_FAIL;
        }
        StubObject* app = m_class.create();
        HRESULT hr = app->QueryInterface(riid, object);
        app->Release();
        if (SUCCEEDED(hr))
            LogLine(std::wstring(m_class.app) + L" create");
        return hr;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }

private:
    const ServerClass& m_class;
    LONG m_refs = 1;
};

bool SetKeyValue(const std::wstring& path, const wchar_t* name, const std::wstring& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    LONG rc = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                             static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool SameText(const std::wstring& a, const wchar_t* b)
{
    return CompareStringOrdinal(a.c_str(), -1, b, -1, TRUE) == CSTR_EQUAL;
}

// True when the key or a key below it holds a value. A key tree without values (what a
// registration stopped between creating a key and setting its value leaves) holds nothing of
// anyone's. Deeper than a programmatic identifier's entries ever go counts as holding.
bool TreeHoldsValues(HKEY key, int depth)
{
    DWORD subkeys = 0, values = 0;
    if (depth > 8 || RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                      nullptr, nullptr, nullptr) != ERROR_SUCCESS)
        return true;
    if (values > 0)
        return true;
    for (DWORD i = 0; i < subkeys; ++i) {
        wchar_t name[256];
        DWORD length = ARRAYSIZE(name);
        if (RegEnumKeyExW(key, i, name, &length, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS)
            return true;
        HKEY sub = nullptr;
        if (RegOpenKeyExW(key, name, 0, KEY_READ, &sub) != ERROR_SUCCESS)
            return true;
        const bool holds = TreeHoldsValues(sub, depth + 1);
        RegCloseKey(sub);
        if (holds)
            return true;
    }
    return false;
}

// True when the name is the user's or another server's: its entries are there and name another
// class id, or none at all. What cannot be read counts as held: it is never written over.
bool NameHeldElsewhere(const ServerClass& cls)
{
    HKEY key = nullptr;
    const LONG rc = RegOpenKeyExW(HKEY_CLASSES_ROOT, cls.progId, 0, KEY_READ, &key);
    if (rc == ERROR_FILE_NOT_FOUND)
        return false;
    if (rc != ERROR_SUCCESS)
        return true;
    wchar_t clsid[64] = {};
    DWORD size = sizeof(clsid) - sizeof(wchar_t);
    DWORD type = 0;
    bool held = true;
    if (RegGetValueW(key, L"CLSID", nullptr, RRF_RT_REG_SZ, &type, clsid, &size) == ERROR_SUCCESS)
        held = !SameText(clsid, cls.clsidText);
    else
        held = TreeHoldsValues(key, 0);
    RegCloseKey(key);
    return held;
}

// The default value (text) of a key of HKEY_CLASSES_ROOT: ERROR_SUCCESS with the text,
// ERROR_FILE_NOT_FOUND where the key or its value is missing, another error where it cannot be
// read (not text, or longer than any path or class id).
LONG ClassValue(const std::wstring& path, std::wstring& text)
{
    wchar_t buffer[1024] = {};
    DWORD size = sizeof(buffer) - sizeof(wchar_t);
    const LONG rc = RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), nullptr, RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ |
                                 RRF_NOEXPAND, nullptr, buffer, &size);
    text = rc == ERROR_SUCCESS ? buffer : L"";
    return rc;
}

// True when the name leads to the stand-in's class id: only then did the stand-in write it.
bool NameLeadsToStandIn(const ServerClass& cls)
{
    std::wstring clsid;
    return ClassValue(std::wstring(cls.progId) + L"\\CLSID", clsid) == ERROR_SUCCESS &&
           SameText(clsid, cls.clsidText);
}

// True when the class id's server is the stand-in's module (whichever build registered it), or
// the key names no server (a registration of the stand-in stopped before it wrote one). A server
// that cannot be read is not taken for the stand-in's.
bool ClassIdIsStandIns(const ServerClass& cls)
{
    std::wstring server;
    const LONG rc = ClassValue(std::wstring(L"CLSID\\") + cls.clsidText + L"\\InprocServer32", server);
    if (rc == ERROR_FILE_NOT_FOUND)
        return true;
    if (rc != ERROR_SUCCESS)
        return false;
    const size_t slash = server.find_last_of(L"\\/:");
    return SameText(slash == std::wstring::npos ? server : server.substr(slash + 1), L"kest_officestubs.dll");
}

// Removes the key's tree; true when it is gone or was never there.
bool RemoveTree(const std::wstring& path)
{
    const LONG rc = RegDeleteTreeW(HKEY_CLASSES_ROOT, path.c_str());
    return rc == ERROR_SUCCESS || rc == ERROR_FILE_NOT_FOUND;
}

bool RegisterClassId(const ServerClass& cls, const std::wstring& path)
{
    const std::wstring clsidKey = std::wstring(L"CLSID\\") + cls.clsidText;
    const std::wstring name = std::wstring(cls.app) + L" automation stand-in";
    return SetKeyValue(clsidKey, nullptr, name) && SetKeyValue(clsidKey + L"\\InprocServer32", nullptr, path) &&
           SetKeyValue(clsidKey + L"\\InprocServer32", L"ThreadingModel", L"Apartment");
}

// The name's class id first: a registration stopped half-way leaves a name that leads to the
// stand-in or a key without values, never a name that holds the stand-in's text alone.
bool RegisterName(const ServerClass& cls)
{
    const std::wstring clsidKey = std::wstring(L"CLSID\\") + cls.clsidText;
    return SetKeyValue(std::wstring(cls.progId) + L"\\CLSID", nullptr, cls.clsidText) &&
           SetKeyValue(cls.progId, nullptr, std::wstring(cls.app) + L" automation stand-in") &&
           SetKeyValue(clsidKey + L"\\ProgID", nullptr, cls.progId);
}

bool ModulePath(std::wstring& path)
{
    wchar_t buffer[MAX_PATH];
    const DWORD n = GetModuleFileNameW(module, buffer, MAX_PATH);
    if (n == 0 || n >= MAX_PATH)
        return false;
    path.assign(buffer, n);
    return true;
}

} // namespace

} // namespace officestubs

using namespace officestubs;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        module = instance;
        DisableThreadLibraryCalls(instance);
    }
    return TRUE;
}

extern "C" HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID clsid, REFIID riid, void** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    for (const ServerClass& cls : kClasses)
        if (cls.clsid == clsid) {
            auto* factory = new ClassFactory(cls);
            HRESULT hr = factory->QueryInterface(riid, object);
            factory->Release();
            return hr;
        }
    return CLASS_E_CLASSNOTAVAILABLE;
}

// The fail switch counts calls across instances; staying loaded keeps the count.
extern "C" HRESULT STDAPICALLTYPE DllCanUnloadNow()
{
    return S_FALSE;
}

extern "C" HRESULT STDAPICALLTYPE DllRegisterServer()
{
    std::wstring path;
    if (!ModulePath(path))
        return E_FAIL;
    for (const ServerClass& cls : kClasses)
        if (!RegisterClassId(cls, path) || !RegisterName(cls))
            return SELFREG_E_CLASS;
    return S_OK;
}

// "free-names": both class ids, and each name only where no other server holds it; a held name
// is not written at all. The caller reads which names lead to the stand-ins afterwards.
extern "C" HRESULT STDAPICALLTYPE DllInstall(BOOL install, LPCWSTR commandLine)
{
    if (!install || !commandLine || !SameText(commandLine, L"free-names"))
        return E_INVALIDARG;
    std::wstring path;
    if (!ModulePath(path))
        return E_FAIL;
    for (const ServerClass& cls : kClasses) {
        if (!RegisterClassId(cls, path))
            return SELFREG_E_CLASS;
        if (!NameHeldElsewhere(cls) && !RegisterName(cls))
            return SELFREG_E_CLASS;
    }
    return S_OK;
}

// Only what is the stand-in's goes: a name that leads to another class id (the user's own, which
// the free-names registration left) and a class id whose server is another module stay as they
// are. The name first, so that a stop half-way never leaves a name leading to a removed class id.
extern "C" HRESULT STDAPICALLTYPE DllUnregisterServer()
{
    HRESULT result = S_OK;
    for (const ServerClass& cls : kClasses) {
        if (NameLeadsToStandIn(cls) && !RemoveTree(cls.progId))
            result = SELFREG_E_CLASS;
        if (ClassIdIsStandIns(cls) && !RemoveTree(std::wstring(L"CLSID\\") + cls.clsidText))
            result = SELFREG_E_CLASS;
    }
    return result;
}
