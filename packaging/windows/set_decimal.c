/* Test helper for the end-to-end test under Wine: sets the user's decimal
 * separator (Control Panel, Region) to argv[1] and announces it to every
 * top-level window as Windows does: WM_SETTINGCHANGE with "intl". */
#include <windows.h>

int wmain(int argc, wchar_t **argv) {
    if (argc != 2) return 2;
    if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, argv[1])) return 1;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM)L"intl", SMTO_ABORTIFHUNG,
                        5000, NULL);
    return 0;
}
