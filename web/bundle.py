#!/usr/bin/env python3
"""Puts the page together as one self-contained file: the HTML with its
style, the WebAssembly core's script (the module inlined in it), the page's
script and the icons inlined. The service worker goes beside it."""
import argparse
import base64
import pathlib
import shutil


def data_url(path: pathlib.Path, mime: str) -> str:
    return f"data:{mime};base64,{base64.b64encode(path.read_bytes()).decode()}"


def inline_script(path: pathlib.Path) -> str:
    text = path.read_text(encoding="utf-8")
    # The HTML parser would end the element at the first "</script", and
    # "<!--" would change how it reads what follows.
    for marker in ("</script", "<!--"):
        if marker in text.lower():
            raise SystemExit(f"{path}: contains '{marker}', which cannot be inlined")
    return text


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--core", required=True, type=pathlib.Path, help="the core's script")
    parser.add_argument("--out", required=True, type=pathlib.Path, help="the page to write")
    args = parser.parse_args()
    web = pathlib.Path(__file__).resolve().parent
    icons = web.parent / "app" / "icons" / "hicolor"
    # In the order they stand in index.html.
    parts = {
        "@ICON_SVG@": data_url(icons / "scalable/apps/fr.dazudozuv.Dazudozuv.svg", "image/svg+xml"),
        "@ICON_PNG@": data_url(icons / "256x256/apps/fr.dazudozuv.Dazudozuv.png", "image/png"),
        "@STYLE@": (web / "style.css").read_text(encoding="utf-8"),
        "@CORE@": inline_script(args.core),
        "@SCRIPT@": inline_script(web / "page.js"),
    }
    page = (web / "index.html").read_text(encoding="utf-8")
    # Each placeholder once, and no text put in is searched again.
    pieces = [page]
    for key, value in parts.items():
        head, sep, tail = pieces[-1].partition(key)
        if not sep:
            raise SystemExit(f"index.html: {key} missing")
        pieces[-1:] = [head, value, tail]
    args.out.parent.mkdir(parents=True, exist_ok=True)
    args.out.write_text("".join(pieces), encoding="utf-8")
    shutil.copyfile(web / "sw.js", args.out.parent / "dazudozuv-sw.js")


if __name__ == "__main__":
    main()
