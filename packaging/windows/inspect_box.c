/* Test helper for the end-to-end test under Wine: prints what the system
 * message box titled argv[1] shows, one "name=value" line each, in UTF-8:
 *   owner=<owner's title> <owner's width>x<height>
 *   icon=<the icon's place on the screen, WxH+X+Y>
 *   text=<the message>
 *   button=<each button's caption>
 * Exits 1 when there is no such box (a dialog of class #32770). */
#include <windows.h>
#include <stdio.h>

static void print(const char *name, const wchar_t *text) {
    char utf8[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL);
    printf("%s=%s\n", name, n > 0 ? utf8 : "");
}

static int icons;

static BOOL CALLBACK child(HWND window, LPARAM unused) {
    wchar_t cls[64], text[2048];
    (void)unused;
    GetClassNameW(window, cls, 64);
    GetWindowTextW(window, text, 2048);
    LONG style = GetWindowLongW(window, GWL_STYLE);
    if (lstrcmpiW(cls, L"Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        RECT r;
        GetWindowRect(window, &r);
        printf("icon=%ldx%ld+%ld+%ld\n", r.right - r.left, r.bottom - r.top, r.left, r.top);
        icons++;
    } else if (lstrcmpiW(cls, L"Static") == 0 && text[0]) {
        print("text", text);
    } else if (lstrcmpiW(cls, L"Button") == 0 && IsWindowVisible(window)) {
        print("button", text);
    }
    return TRUE;
}

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) return 2;
    HWND box = FindWindowW(L"#32770", argv[1]);
    if (!box) return 1;
    HWND owner = GetWindow(box, GW_OWNER);
    wchar_t title[256] = L"";
    RECT r = {0, 0, 0, 0};
    if (owner) {
        GetWindowTextW(owner, title, 256);
        GetWindowRect(owner, &r);
    }
    char utf8[1024];
    WideCharToMultiByte(CP_UTF8, 0, title, -1, utf8, sizeof utf8, NULL, NULL);
    printf("owner=%s %ldx%ld\n", utf8, r.right - r.left, r.bottom - r.top);
    EnumChildWindows(box, child, 0);
    if (!icons) printf("icon=none\n");
    return 0;
}
