#pragma once
// The application object of the app tests, which can keep its messages instead of showing them,
// and what the tests share.
#include <functional>
#include <string>
#include <vector>

#include "app/CDCApp.h"
#include "app/ChildFrame.h"
#include "tests/framework/input/WaitForState.h"

class TestApp : public CCDCApp
{
public:
    // The picture stays off unless a test asks for it: most tests run start-up steps alone.
    TestApp() { m_splashEnabled = false; }

    std::vector<std::wstring> GetStartupArguments() const override { return m_arguments; }
    // A test may make the main frame itself (one that fails to load, say).
    CFrameWnd* CreateMainFrame() override { return m_makeMainFrame ? m_makeMainFrame() : CCDCApp::CreateMainFrame(); }
    std::wstring GetRegistryCompany() const override { return m_company; }
    using CCDCApp::RecoverLeftJobs;

    int ShowMessage(HWND owner, const std::wstring& text, UINT type) override
    {
        if (!m_recordMessages)
            return CCDCApp::ShowMessage(owner, text, type);
        m_messages.push_back(text);
        return IDOK;
    }

    // Back to a start without any command line and with default options.
    void ResetStart()
    {
        m_commandLine = CommandLine();
        m_startupResult = 0;
        m_displayFlags = 0;
        m_runFlags = 0;
        m_noUI = false;
        m_rangeOption.clear();
        m_outputOption.clear();
        m_printedPath.clear();
        Options().CopyFrom(CDCOptions());
        m_messages.clear();
        m_settingsLoaded = false;
        m_resultOverride = 0;
        m_arguments.clear();
        m_printers = nullptr;
        m_printerRecord = nullptr;
        m_transientPrinterRecord.Clear();
        m_defaultPrinter = DefaultPrinterSwitch();
        m_spooler = nullptr;
        m_makeMainFrame = nullptr;
    }

    std::vector<std::wstring> m_arguments;
    std::function<CFrameWnd*()> m_makeMainFrame;
    std::wstring m_company = L"QuillMere";
    bool m_recordMessages = false;
    std::vector<std::wstring> m_messages;
};

extern TestApp theApp;

// Switches the application's profile to HKEY_CURRENT_USER\Software\<key>\<profile> (a null key:
// back to the private profile file named profile).
struct ProfileNames : CWinApp
{
    static void Set(CWinApp& app, LPCTSTR key, LPCTSTR profile)
    {
        ReplaceName(app.m_pszRegistryKey, key);
        ReplaceName(app.m_pszProfileName, profile);
    }
};

// Runs the queued messages of this thread for at least the given time.
void PumpFor(DWORD milliseconds);
// Runs what is queued for this thread now: the messages a command that returned has posted.
inline void PumpQueued()
{
    PumpFor(0);
}
// Pumps until the condition holds or the time is up; the condition's last value. WaitForState
// (tests/framework/input/WaitForState.h) names what it awaited when it fails.
template <typename Condition>
bool PumpUntil(Condition condition, DWORD milliseconds = kStateWaitMs)
{
    return PumpUntilState(condition, milliseconds);
}

// Whether the pointer is at the point now.
inline bool PointerAt(POINT point)
{
    POINT at = {};
    return GetCursorPos(&at) && at.x == point.x && at.y == point.y;
}

// A double click at the point as one input: each press and release carries the point, and they are
// stamped as a hand gives them, so that a busy machine can neither move them nor spread them past
// the double-click time.
inline void SendDoubleClick(POINT point)
{
    const int cx = GetSystemMetrics(SM_CXSCREEN), cy = GetSystemMetrics(SM_CYSCREEN);
    INPUT clicks[4] = {};
    const DWORD now = GetTickCount();
    for (int i = 0; i < 4; ++i)
    {
        clicks[i].type = INPUT_MOUSE;
        clicks[i].mi.dx = static_cast<LONG>((point.x * 65535LL + cx / 2) / (cx - 1));
        clicks[i].mi.dy = static_cast<LONG>((point.y * 65535LL + cy / 2) / (cy - 1));
        clicks[i].mi.dwFlags =
            MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | (i % 2 == 0 ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP);
        clicks[i].mi.time = now + 60 * static_cast<DWORD>(i);
    }
    SendInput(4, clicks, sizeof(INPUT));
}

// The template of the document windows, as start-up registers it (registered here when the test
// made its main window without start-up).
inline CMultiDocTemplate& ProgramDocTemplate()
{
    if (!theApp.GetDocTemplate())
        theApp.AddDocTemplate(new CMultiDocTemplate(CCDCApp::ChildResourceId, RUNTIME_CLASS(CDocument),
                                                    RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CView)));
    return *dynamic_cast<CMultiDocTemplate*>(theApp.GetDocTemplate());
}

// The main frames of the tests have no menu bar, so the system itself adds a maximized document
// window's buttons to the template's menu, and does not take all of them away again when the
// window goes. With no document window open they are taken out here: over a test program the
// menu would otherwise grow by some items for each window, and every title change with it.
inline void RemoveWindowButtonsFromMenu(CMDIFrameWnd* main, HMENU menu)
{
    if (!menu || (main && main->m_hWndMDIClient && ::GetWindow(main->m_hWndMDIClient, GW_CHILD)))
        return;
    for (int position = ::GetMenuItemCount(menu) - 1; position >= 0; --position)
    {
        const UINT id = ::GetMenuItemID(menu, position);
        wchar_t text[2] = {};
        const bool unnamedPopup =
            id == static_cast<UINT>(-1) && ::GetMenuStringW(menu, position, text, 2, MF_BYPOSITION) == 0;
        if (id == SC_MINIMIZE || id == SC_RESTORE || id == SC_CLOSE || unnamedPopup)
            ::RemoveMenu(menu, position, MF_BYPOSITION);
    }
}

// A document window of a test's own frame class, made as the template makes the program's: the
// template's menu, keys and creation context, the window class with the document icon, the
// title, the initial update. Null when the frame could not be made (it has then deleted itself).
template <class Frame>
Frame* MakeDocumentFrame(CMDIFrameWnd* main, const std::wstring& title)
{
    CMultiDocTemplate& docTemplate = ProgramDocTemplate();
    RemoveWindowButtonsFromMenu(main, docTemplate.m_hMenuShared);
    CCreateContext context;
    context.m_pNewViewClass = docTemplate.m_pViewClass;
    context.m_pNewDocTemplate = &docTemplate;
    auto* frame = new Frame;
    frame->SetHandles(docTemplate.m_hMenuShared, docTemplate.m_hAccelTable);
    if (!frame->LoadFrame(docTemplate.m_nIDResource, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, main,
                          &context))
        return nullptr;
    frame->SetTitle(title.c_str());
    docTemplate.InitialUpdateFrame(frame, nullptr, TRUE);
    return frame;
}
