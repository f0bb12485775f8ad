// The road from a print command to converted tables, as a user travels it: KEST.exe installs its
// printer, a sample report is printed through the print-engine host and the driver, the copy the
// driver starts hands the job to the running program, a table is dragged over the page with the
// mouse, its columns detected, and the table converted to every target while the stand-in Excel
// and Word servers answer. Closing the program takes the job's file along. The converted text and
// the screenshots' paths are written out for whoever runs the demonstration.
#include "app/PrintedFileHandoff.h"
#include "app/Spooler.h"
#include "tests/app/DialogUser.h"
#include "tests/app/ProgramProcess.h"
#include "tests/support/CopiedTableText.h"
#include "tests/support/HostProgram.h"
#include "hosts/officestubs/StubClient.h"
#include "tests/framework/input/UserInput.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>
#include <vector>

namespace
{

using namespace program_process;

const wchar_t* const OptionsKey = L"Software\\QuillMere\\KEST\\Options";

const std::wstring Program = WindowsPath(L"" KEST_PROGRAM_EXE);
const std::wstring PrintHost = WindowsPath(L"" KEST_PRINTHOST_EXE);
const std::wstring Report = WindowsPath(L"" KEST_SOURCE_DIR L"/samples/demo-report.txt");

// The sample's table as every target must hold it.
const std::vector<std::vector<std::wstring>> ExpectedRows = {
    {L"Item", L"Description", L"Qty", L"Price", L"Amount"}, {L"A-100", L"Hex bolts", L"250", L"0.35", L"87.50"},
    {L"A-101", L"Hex nuts", L"500", L"0.08", L"40.00"},     {L"B-220", L"Washers", L"1000", L"0.02", L"20.00"},
    {L"C-310", L"Threaded rod", L"40", L"2.90", L"116.00"}, {L"D-412", L"Anchor plugs", L"300", L"0.12", L"36.00"},
};

std::wstring ExpectedText(bool tabAfterLastCell)
{
    return CopiedTableText(ExpectedRows, tabAfterLastCell);
}

// A cell as the workbook stores it: numbers as values, without trailing zeros.
std::wstring StoredForm(const std::wstring& cell)
{
    if (cell.empty() || cell.find_first_not_of(L"0123456789.") != std::wstring::npos)
        return cell;
    std::wstring number = cell;
    if (number.find(L'.') != std::wstring::npos)
    {
        number.erase(number.find_last_not_of(L'0') + 1);
        if (number.back() == L'.')
            number.pop_back();
    }
    return number;
}

// The table as Excel copies it: each cell as it shows it, the numbers of these Automatic columns
// as General shows them ("87.50" as 87.5).
std::wstring ShownByExcel()
{
    std::vector<std::vector<std::wstring>> rows = ExpectedRows;
    for (auto& row : rows)
        for (std::wstring& cell : row)
            cell = StoredForm(cell);
    return CopiedTableText(rows, false);
}

void SetProductValue(const wchar_t* name, const std::wstring& value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, ProductKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
}

void SetOption(const wchar_t* name, DWORD value)
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, OptionsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return;
    RegSetValueExW(key, name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&value), sizeof(value));
    RegCloseKey(key);
}

template <typename Condition>
bool WaitFor(Condition condition, DWORD milliseconds = 60000)
{
    return PumpUntilState(condition, milliseconds, nullptr);
}

HWND MainWindow()
{
    HWND window = FindWindowW(MainFrameClassName, nullptr);
    return window && IsWindowVisible(window) ? window : nullptr;
}

HWND FirstChildFrame(HWND main)
{
    HWND client = FindWindowExW(main, nullptr, L"MDIClient", nullptr);
    return client ? GetWindow(client, GW_CHILD) : nullptr;
}

struct DialogSearch
{
    DWORD process;
    const wchar_t* caption; // null: any dialog of the process
    HWND found;
};

BOOL CALLBACK FindProcessDialog(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    wchar_t className[16] = {};
    GetClassNameW(window, className, 16);
    if (process != search->process || !IsWindowVisible(window) || lstrcmpW(className, L"#32770") != 0)
        return TRUE;
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    if (search->caption && lstrcmpW(text, search->caption) != 0)
        return TRUE;
    search->found = window;
    return FALSE;
}

HWND ProcessDialog(DWORD process, const wchar_t* caption)
{
    DialogSearch search = {process, caption, nullptr};
    EnumWindows(FindProcessDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Said when a conversion's result does not come: whether the program still converts (its window
// disabled, a dialog open, with the dialog's texts) and what the stand-in servers were asked since
// the command.
std::string WhatTheProgramDid(DWORD process, HWND main, const std::vector<std::string>& log, size_t logged)
{
    std::string said = IsWindowEnabled(main) ? "main window enabled" : "main window disabled";
    if (HWND dialog = ProcessDialog(process, nullptr))
    {
        std::wstring texts = TextOf(dialog);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            if (!TextOf(child).empty())
                texts += L" | " + TextOf(child);
        said += "; dialog: " + officestubs::Utf8(texts);
    }
    else
        said += "; no dialog";
    said += "; the stand-ins were asked " + std::to_string(log.size() - std::min(logged, log.size())) + " calls";
    for (size_t i = std::max(logged, log.size() > 5 ? log.size() - 5 : 0); i < log.size(); i++)
        said += "\n  " + log[i];
    return said;
}

// The screen area saved by the display's own capture program: the program's windows belong to
// another process, whose pixels this one's screen device context does not hold.
bool CaptureScreen(RECT rect, const std::wstring& path)
{
    rect.left = std::max<LONG>(rect.left, 0);
    rect.top = std::max<LONG>(rect.top, 0);
    rect.right = std::min<LONG>(rect.right, GetSystemMetrics(SM_CXSCREEN));
    rect.bottom = std::min<LONG>(rect.bottom, GetSystemMetrics(SM_CYSCREEN));
    wchar_t unixPath[MAX_PATH] = {};
    GetFullPathNameW(path.c_str(), MAX_PATH, unixPath, nullptr);
    std::wstring target = unixPath;
    // "Z:\work\..." is "/work/..." on the display's side.
    if (target.size() > 2 && target[1] == L':')
        target = target.substr(2);
    for (wchar_t& c : target)
        if (c == L'\\')
            c = L'/';
    std::wstring command = L"/usr/bin/import -window root -crop " + std::to_wstring(rect.right - rect.left) + L"x" +
                           std::to_wstring(rect.bottom - rect.top) + L"+" + std::to_wstring(rect.left) + L"+" +
                           std::to_wstring(rect.top) + L" -depth 8 BMP3:" + target;
    DeleteFileW(path.c_str());
    if (!StartHostProgram(L"Z:\\usr\\bin\\import", command))
        return false;
    // A program of the display's side is not waited for by its process handle: the picture is
    // there once its file has its whole size.
    const LONGLONG stride = ((rect.right - rect.left) * 3 + 3) & ~3;
    const LONGLONG expected = 54 + stride * (rect.bottom - rect.top);
    for (int i = 0; i < 300; ++i)
    {
        Sleep(100);
        WIN32_FILE_ATTRIBUTE_DATA data = {};
        if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) &&
            ((static_cast<LONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) >= expected)
            return true;
    }
    return false;
}

// A 24-bit picture read back from its file, rows from the top.
struct Picture
{
    bool Load(const std::wstring& path)
    {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            return false;
        std::vector<uint8_t> bytes(GetFileSize(file, nullptr));
        DWORD read = 0;
        const bool ok =
            ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) && read == bytes.size();
        CloseHandle(file);
        if (!ok || bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M')
            return false;
        const uint32_t offset = *reinterpret_cast<const uint32_t*>(&bytes[10]);
        m_width = *reinterpret_cast<const int32_t*>(&bytes[18]);
        const int32_t height = *reinterpret_cast<const int32_t*>(&bytes[22]);
        const uint16_t depth = *reinterpret_cast<const uint16_t*>(&bytes[28]);
        m_height = height < 0 ? -height : height;
        const size_t stride = (static_cast<size_t>(m_width) * 3 + 3) & ~static_cast<size_t>(3);
        if (depth != 24 || m_width <= 0 || offset + stride * m_height > bytes.size())
            return false;
        m_rows.assign(m_height, std::vector<uint8_t>());
        for (int y = 0; y < m_height; ++y)
        {
            const size_t row = height < 0 ? y : m_height - 1 - y;
            m_rows[y].assign(bytes.begin() + offset + row * stride,
                             bytes.begin() + offset + row * stride + m_width * 3);
        }
        return true;
    }
    bool Dark(int x, int y) const { return m_rows[y][x * 3 + 2] < 96; }

    int m_width = 0;
    int m_height = 0;
    std::vector<std::vector<uint8_t>> m_rows;
};

// The screen rectangle around the dark pixels of the window's inner part (its edges left out).
RECT TextBounds(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    Picture picture;
    RECT bounds = {LONG_MAX, LONG_MAX, -1, -1};
    if (!CaptureScreen(rect, L"screenshots\\page.bmp") || !picture.Load(L"screenshots\\page.bmp"))
        return bounds;
    for (int y = 20; y < picture.m_height - 20; ++y)
        for (int x = 20; x < picture.m_width - 20; ++x)
            if (picture.Dark(x, y))
            {
                bounds.left = std::min<LONG>(bounds.left, x);
                bounds.top = std::min<LONG>(bounds.top, y);
                bounds.right = std::max<LONG>(bounds.right, x);
                bounds.bottom = std::max<LONG>(bounds.bottom, y);
            }
    OffsetRect(&bounds, std::max<LONG>(rect.left, 0), std::max<LONG>(rect.top, 0));
    return bounds;
}

std::wstring Screenshot(HWND window, const wchar_t* name)
{
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Sleep(500);
    const std::wstring path = std::wstring(L"screenshots\\") + name;
    RECT rect;
    GetWindowRect(window, &rect);
    EXPECT_TRUE(CaptureScreen(rect, path)) << officestubs::Utf8(path);
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(path.c_str(), MAX_PATH, full, nullptr);
    return full;
}

std::vector<std::wstring> JobFiles(const std::wstring& folder)
{
    std::vector<std::wstring> files;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((folder + L"\\*.kest").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return files;
    do
        files.push_back(folder + L"\\" + entry.cFileName);
    while (FindNextFileW(search, &entry));
    FindClose(search);
    return files;
}

// The demonstration's program while it runs; a demonstration that stops half-way ends it and
// takes its job along, so that no later start meets either.
class DemoProgram
{
public:
    ~DemoProgram()
    {
        if (m_process)
        {
            if (WaitForSingleObject(m_process, 0) == WAIT_TIMEOUT)
            {
                TerminateProcess(m_process, 1);
                WaitForSingleObject(m_process, 10000);
            }
            CloseHandle(m_process);
        }
        if (!m_jobs.empty())
            for (const std::wstring& job : JobFiles(m_jobs))
                DeleteFileW(job.c_str());
    }
    HANDLE m_process = nullptr;
    std::wstring m_jobs;
};

void Print(const std::wstring& line)
{
    std::printf("%s\n", officestubs::Utf8(line).c_str());
    std::fflush(stdout);
}

TEST(DemoTest, FromThePrintCommandToConvertedTables)
{
    // The program starts as on its first start, whatever state an earlier run left (Text
    // Selection mode would make the drag select text and lay no table). Only in a prefix made for
    // the demonstration or the tests: a user's saved state is left alone.
    ASSERT_TRUE(ClearProgramState());
    ASSERT_EQ(officestubs::RegisterOfficeStubs(), S_OK) << "registering the stand-in Excel and Word servers";
    officestubs::StubSession stubs;
    const std::wstring savedTemp = ProductValue(L"Temp"), savedPath = ProductValue(L"Path");

    // 1. The printer installed by the program itself; then the program starts.
    if (HasKestPrinter())
        RunProcess(Program, L"/NoUI /UninstallPrinter");
    ASSERT_EQ(RunProcess(Program, L"/NoUI /InstallPrinter"), 0u) << "installing the printer";
    ASSERT_TRUE(HasKestPrinter()) << "the installer left no \"Kest Printer\"";
    const std::wstring jobs = ProductValue(L"Temp");
    ASSERT_FALSE(jobs.empty()) << "the installer wrote no job folder (\"Temp\")";
    CreateDirectoryW(jobs.c_str(), nullptr);
    for (const std::wstring& old : JobFiles(jobs))
        DeleteFileW(old.c_str());
    SetOption(L"AskConvertPages", 0);

    DWORD programId = 0;
    DemoProgram running;
    running.m_jobs = jobs;
    HANDLE program = running.m_process = StartProcess(Program, L"", &programId);
    ASSERT_NE(program, nullptr) << "KEST.exe did not start";
    HWND main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = MainWindow()) != nullptr; }, 120000))
        << "KEST.exe showed no main window within 120 s";
    ShowWindow(main, SW_MAXIMIZE);
    SetForegroundWindow(main);
    CreateDirectoryW(L"screenshots", nullptr);
    EXPECT_TRUE(WaitFor([&] { return IsZoomed(main) && GetForegroundWindow() == main; }))
        << "the program's window maximized in front";

    // 2. and 3. The sample printed through the host and the driver; the copy the driver starts
    // hands the job to the running program.
    ASSERT_EQ(RunProcess(PrintHost, L"-temp=\"" + jobs + L"\" -path=\"" + Program + L"\" \"" + Report + L"\""), 0u)
        << "printing the sample report through the print host and the driver";
    HWND child = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (child = FirstChildFrame(main)) != nullptr; }, 120000))
        << "the printed job did not show in the running program within 120 s";
    const std::vector<std::wstring> written = JobFiles(jobs);
    ASSERT_EQ(written.size(), 1u) << "job files in the job folder";
    const std::wstring job = written.front();
    HWND view = GetDlgItem(child, 59648);
    ASSERT_NE(view, nullptr) << "the job's window has no page view";
    Sleep(1500);
    std::vector<std::wstring> shots;
    shots.push_back(Screenshot(main, L"demo-1-job-handed-over.bmp"));

    // 4. The table dragged over the page's text with the mouse, then its columns detected. The
    // page's whole width is shown first.
    // The text is measured on the page as the new zoom shows it: the command is sent, not posted,
    // so that it has been carried out, and the view painted, whatever the program's speed.
    const RECT before = TextBounds(view);
    DWORD_PTR answer = 0;
    ASSERT_NE(SendMessageTimeoutW(main, WM_COMMAND, 34161, 0, SMTO_NORMAL, 60000, &answer), 0) << "Fit Width";
    RedrawWindow(view, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    // The display takes the other program's pixels a little later: the text is measured once the
    // screen shows it otherwise than before the command, the same in two readings.
    RECT text = before;
    const bool shown = WaitFor([&] {
        text = TextBounds(view);
        const RECT again = TextBounds(view);
        return text.left < text.right && !EqualRect(&text, &before) && EqualRect(&text, &again);
    });
    if (!shown)
        std::printf("the page at its whole width: the screen showed no change after Fit Width\n");
    ASSERT_LT(text.left, text.right) << "no text on the page";
    const POINT from = {text.left - 6, text.top - 6};
    const POINT to = {text.right + 6, text.bottom + 6};
    // A posted command is taken before pending mouse input: each half of the drag waits until the
    // view has handled it (it holds the capture from the press to the release), or a slow program
    // would detect and convert before its table is laid.
    UserInput press;
    press.MoveTo(from).Pause(100).LeftDown();
    press.Start();
    press.Wait();
    ASSERT_TRUE(WaitFor([&] { return CaptureInThreadOf(view) == view; })) << "the view took no press";
    UserInput release;
    release.Glide(from, to, 20).Pause(100).LeftUp();
    release.Start();
    release.Wait();
    ASSERT_TRUE(WaitFor([&] { return CaptureInThreadOf(view) != view; })) << "the view kept the capture";
    PostMessageW(main, WM_COMMAND, 34147, 0);
    Sleep(1500);
    shots.push_back(Screenshot(main, L"demo-2-table-laid.bmp"));

    // 5. and 6. Every target, each checked against the sample's table.
    struct Target
    {
        UINT command;
        const char* what;
    };
    const std::wstring workbook = jobs + L"\\demo-output.xls";
    DeleteFileW(workbook.c_str());
    std::wstring converted;
    // A conversion of this small table takes seconds; the limit is for an emulated, busy machine.
    constexpr DWORD ConversionLimitMs = 120000;
    // A conversion's progress dialog disables the main window until the conversion has ended,
    // the stand-in server let go and the clipboard written; a command posted before that is
    // refused, as the program starts no conversion beside a running one.
    const auto conversionEnded = [&] { return IsWindowEnabled(main) && !ProcessDialog(programId, nullptr); };
    for (const Target& target : {Target{34101, "Excel"}, Target{34102, "Excel file"}, Target{34103, "clipboard text"},
                                 Target{34104, "clipboard as Excel sheet"}, Target{34105, "clipboard as Word table"},
                                 Target{34120, "convert again"}})
    {
        ASSERT_TRUE(WaitFor(conversionEnded, ConversionLimitMs))
            << "the conversion before " << target.what << " did not end";
        officestubs::EmptyTheClipboard();
        const DWORD emptied = GetClipboardSequenceNumber();
        const size_t logged = stubs.Log().size();
        PostMessageW(main, WM_COMMAND, target.command, 0);
        if (target.command == 34102)
        {
            HWND save = nullptr;
            ASSERT_TRUE(WaitFor([&] {
                return (save = ProcessDialog(programId, L"Save As")) != nullptr && GetForegroundWindow() == save;
            })) << "the Excel file's save dialog in front";
            for (int id : {1148, 1152})
                if (HWND edit = GetDlgItem(save, id))
                    SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(workbook.c_str()));
            PostMessageW(GetDlgItem(save, IDOK), BM_CLICK, 0, 0);
            ASSERT_TRUE(WaitFor([&] { return officestubs::ReadZipEntry(workbook, "xl/worksheets/sheet1.xml").size(); },
                                ConversionLimitMs))
                << target.what;
            const std::string sheet = officestubs::ReadZipEntry(workbook, "xl/worksheets/sheet1.xml");
            for (const auto& row : ExpectedRows)
                for (const std::wstring& cell : row)
                    EXPECT_NE(sheet.find(">" + officestubs::Utf8(StoredForm(cell)) + "<"), std::string::npos)
                        << target.what << ": " << officestubs::Utf8(cell);
        }
        else if (target.command == 34101)
        {
            ASSERT_TRUE(
                WaitFor([&] { return stubs.Log().size() > logged && stubs.Logged("Excel Application.Visible = true"); },
                        ConversionLimitMs))
                << target.what << ": the stand-in Excel received no table (was a table laid over the page?)";
            const std::vector<std::string> cells = stubs.Calls(".Formula = ");
            for (const auto& row : ExpectedRows)
                for (const std::wstring& cell : row)
                {
                    bool found = false;
                    for (const std::string& line : cells)
                        found = found || line.find("= \"" + officestubs::Utf8(cell) + "\"") != std::string::npos;
                    EXPECT_TRUE(found) << target.what << ": " << officestubs::Utf8(cell);
                }
        }
        else
        {
            // The clipboard is read once the conversion wrote it and ended: a test that opened it
            // again and again meanwhile would hold it just when the program or a stand-in opens it.
            ASSERT_TRUE(WaitFor([&] { return GetClipboardSequenceNumber() != emptied && conversionEnded(); },
                                ConversionLimitMs))
                << target.what << ": nothing reached the clipboard (was a table laid over the page?); "
                << WhatTheProgramDid(programId, main, stubs.Log(), logged);
            // Read until it opens (the display's clipboard service may hold it a moment).
            EXPECT_TRUE(WaitFor([&] { return !(converted = officestubs::ClipboardText()).empty(); }))
                << target.what << ": the clipboard could not be read";
            EXPECT_EQ(converted, target.command == 34104 ? ShownByExcel() : ExpectedText(target.command == 34103))
                << target.what;
        }
    }
    ASSERT_TRUE(WaitFor(conversionEnded, ConversionLimitMs)) << "the last conversion did not end";
    shots.push_back(Screenshot(main, L"demo-3-converted.bmp"));

    // 7. Closing the program deletes the job's file.
    PostMessageW(main, WM_CLOSE, 0, 0);
    const DWORD start = GetTickCount();
    while (WaitForSingleObject(program, 200) == WAIT_TIMEOUT && GetTickCount() - start < 60000)
        if (HWND question = ProcessDialog(programId, nullptr))
            for (int button : {IDYES, IDOK})
                if (HWND press = GetDlgItem(question, button))
                {
                    PostMessageW(press, BM_CLICK, 0, 0);
                    break;
                }
    EXPECT_EQ(FinishProcess(program, 1000), 0u) << "KEST.exe did not close within 60 s";
    EXPECT_EQ(GetFileAttributesW(job.c_str()), INVALID_FILE_ATTRIBUTES) << "the job's file";

    Print(L"Converted table (clipboard text):");
    Print(converted);
    for (const std::wstring& shot : shots)
        Print(L"Screenshot: " + shot);

    DeleteFileW(workbook.c_str());
    RunProcess(Program, L"/NoUI /UninstallPrinter");
    if (!savedTemp.empty())
    {
        SetProductValue(L"Temp", savedTemp);
        SetProductValue(L"Path", savedPath);
    }
}

} // namespace
