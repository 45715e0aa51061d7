#!/usr/bin/python3
"""Screenshots of the web page in headless Chromium, for looking at it: a
phone (360 x 740), a laptop (1280 x 800) and the laptop at 200 % zoom (640 x
400 CSS pixels, each two device pixels), each in the light and the dark
colour scheme, with the fields filled, the result of a solve, and both
panels open; the whole page, beyond the screen's height too.

    tools/screenshot-web.py [--page build/web/dazudozuv.html] [--out build/web/screenshots]
"""
import argparse
import base64
import os
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "tests" / "web"))
import test_page  # noqa: E402  (the tests' browser and helpers)

# name: CSS pixels wide and high, device pixels to one CSS pixel
SIZES = {"phone": (360, 740, 1), "laptop": (1280, 800, 1), "laptop-zoom200": (640, 400, 2)}


def main():
    root = pathlib.Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--page", type=pathlib.Path, default=root / "build/web/dazudozuv.html")
    parser.add_argument("--out", type=pathlib.Path, default=root / "build/web/screenshots")
    args = parser.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for name, (width, height, ratio) in SIZES.items():
        for scheme in ("light", "dark"):
            with test_page.chromium("fr", width, height) as driver:
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": ratio,
                    "mobile": name == "phone"})
                driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {
                    "features": [{"name": "prefers-color-scheme", "value": scheme}]})
                test_page.open_page(driver, args.page.resolve().as_uri())
                test_page.solve(driver, "1", "-3", "2")
                test_page.choose_from_menu(driver, 0)
                test_page.close_boxes(driver)
                test_page.choose_from_menu(driver, 1)
                driver.execute_script("window.scrollTo(0, 0)")
                shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
                    "format": "png", "captureBeyondViewport": True})
                path = args.out / f"{name}-{scheme}.png"
                path.write_bytes(base64.b64decode(shot["data"]))
                print(path)
    return os.EX_OK


if __name__ == "__main__":
    sys.exit(main())
