#!/usr/bin/python3
"""The web page in headless Chromium, driven from the keyboard as a user
drives it: its lines, notices, error boxes, canonical form and curve must be
those of the desktop's core, which the native reference tool gives for the
same solves in the same order. The page is opened from disk (file://) and
from a local server (127.0.0.1 only), in French ("," as separator) and in
English (".").

    test_page.py --page build/web/dazudozuv.html \
                 --reference build/default/web/dazudozuv-web-reference
"""
import argparse
import contextlib
import functools
import http.server
import json
import os
import pathlib
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.common.exceptions import TimeoutException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

ARGS = None
TIMEOUT = 20  # seconds for any one wait: a fault fails fast

# (language, a, b, c, why the case matters)
CASES = [
    ("fr", "1", "-3", "2", "two roots, in the order of the formula"),
    ("fr", "-1", "0", "4", "two roots, not sorted: sol1 is the larger one for a < 0"),
    ("fr", "2", "3", "1", "a root written with the separator ','"),
    ("en-US", "2", "3", "1", "the same root written with '.'"),
    ("en-US", "1.5", "-2.5", "1", "'.' read as the separator in English"),
    ("fr", "1", "2", "1", "a double root"),
    ("fr", "1", "0", "1", "negative discriminant: the warning first, the lines after OK"),
    ("fr", "0", "2", "4", "first degree: the information notice and nothing else"),
    ("fr", "0", "0", "0", "all zero: the notice, then the lines of all the reals"),
    ("fr", "", "1", "1", "an empty field: a conversion message with two apostrophes"),
    ("fr", "1.5", "1", "1", "'.' is an ordinary character in French"),
    ("en-US", "1,5", "1", "1", "',' is an ordinary character in English"),
    ("fr", "0", "1E2500", "1", "b·b beyond the extended range: the overflow message"),
    ("fr", "1E4932", "1", "0", "a·2 overflows while the discriminant does not"),
    ("fr", "1E4000", "3E2000", "-1E-4000", "huge exponents, far beyond double's range"),
    ("fr", "1E-4000", "3E-4000", "2E-4000", "tiny coefficients whose products underflow"),
    ("fr", "1E-2000", "3E-2000", "2E-2000", "tiny coefficients with roots -2 and -1"),
    ("fr", "1E4933", "1", "1", "a text beyond the range is a conversion error"),
    ("fr", "1E5000", "1", "1", "exponent digits stop at 500: a digit is left over"),
    ("fr", "1\u20ac", "1", "1", "a Windows-1252 character quoted in the message"),
    ("fr", "1\u0151", "1", "1", "a character with no Windows-1252 form is read as '?'"),
    ("fr", "  1  ", "-3", "2", "blanks around a number are accepted"),
    ("fr", "1", "1", "1E-5000", "a value below the range is 0, without failure"),
]

SEPARATOR = {"fr": ",", "en-US": "."}


def reference(language, cases):
    """The desktop core's answers, three JSON texts for each case."""
    lines = "".join(f"{SEPARATOR[language]}\t{a}\t{b}\t{c}\n" for a, b, c in cases)
    out = subprocess.run([ARGS.reference], input=lines.encode(), capture_output=True,
                         check=True, timeout=TIMEOUT).stdout.decode()
    answers = [json.loads(line) for line in out.splitlines()]
    return [answers[i:i + 3] for i in range(0, len(answers), 3)]


def expected_events(records):
    """What the user sees, from the solve's records: each box with the lines
    shown while it is open, then the final lines."""
    lines, events = [], []
    for record in records:
        kind = record["k"]
        if kind == "C":
            lines = []
        elif kind == "L":
            lines.append(record["t"])
        else:
            title = {"W": "Avertissement", "I": "Information", "F": "Dazudozuv"}[kind]
            events.append((title, record["t"], list(lines)))
    return events, lines


class Server:
    """A static server on 127.0.0.1 for the page's folder; it keeps the
    paths it was asked for."""

    def __init__(self, folder):
        self.paths = []
        server = self

        class Handler(http.server.SimpleHTTPRequestHandler):
            def __init__(self, *args, **kwargs):
                super().__init__(*args, directory=str(folder), **kwargs)

            def do_GET(self):
                server.paths.append(self.path.split("?")[0])
                super().do_GET()

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_port}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


@contextlib.contextmanager
def chromium(language, width=1280, height=800):
    with tempfile.TemporaryDirectory(prefix="dazudozuv-chromium-") as profile:
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", f"--user-data-dir={profile}", f"--lang={language}",
                     f"--window-size={width},{height}",
                     # Nothing but this machine can be reached, whatever the page asks.
                     "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1"):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        try:
            driver.set_page_load_timeout(TIMEOUT)
            driver.set_script_timeout(TIMEOUT)
            yield driver
        finally:
            driver.quit()


def open_page(driver, url):
    driver.get(url)
    WebDriverWait(driver, TIMEOUT).until(
        lambda d: d.execute_script("return document.documentElement.dataset.ready === 'true'"))


def wait(driver, script):
    return WebDriverWait(driver, TIMEOUT).until(lambda d: d.execute_script(script))


def active_id(driver):
    return driver.execute_script("return document.activeElement.id")


def type_into(driver, field_id, text):
    field = driver.find_element(By.ID, field_id)
    field.send_keys(Keys.CONTROL, "a")
    field.send_keys(Keys.DELETE)
    if text:
        field.send_keys(text)
    return field


STATE = """
const open = document.querySelector('dialog[open]');
return {
  busy: document.getElementById('Memo1').getAttribute('aria-busy') === 'true',
  dialog: open && open.id,
  title: open && open.querySelector('h2').textContent,
  text: open && open.querySelector('p').textContent,
  memo: document.getElementById('Memo1').value,
};
"""


def lines_of(memo):
    # Every line ends with a line break.
    assert memo == "" or memo.endswith("\n"), repr(memo)
    return memo.split("\n")[:-1]


def close_boxes(driver):
    """Closes every box the command opens with Enter on its OK, as they
    come; returns each box's title and text with the lines shown meanwhile."""
    events = []
    deadline = time.monotonic() + TIMEOUT
    while time.monotonic() < deadline:
        state = driver.execute_script(STATE)
        if state["dialog"]:
            events.append((state["title"], state["text"], lines_of(state["memo"])))
            focused = driver.switch_to.active_element
            assert focused.text == "OK", f"the focus in the box is on {focused.text!r}"
            focused.send_keys(Keys.ENTER)
            wait(driver, f"return !document.getElementById('{state['dialog']}').open")
        elif not state["busy"]:
            return events
        else:
            time.sleep(0.01)
    raise TimeoutException("the command did not end")


def solve(driver, a, b, c):
    """Types the three texts and presses Enter in the last field."""
    type_into(driver, "Edit1", a)
    type_into(driver, "Edit2", b)
    type_into(driver, "Edit3", c).send_keys(Keys.ENTER)
    events = close_boxes(driver)
    return events, lines_of(driver.find_element(By.ID, "Memo1").get_attribute("value"))


def choose_from_menu(driver, item_index):
    """The menu button from the keyboard: Enter opens it on its first item."""
    driver.execute_script("document.getElementById('MenuButton').focus()")
    driver.switch_to.active_element.send_keys(Keys.ENTER)
    for _ in range(item_index):
        driver.switch_to.active_element.send_keys(Keys.ARROW_DOWN)
    driver.switch_to.active_element.send_keys(Keys.ENTER)


class SolveTable(unittest.TestCase):
    """Every case of the table, in each language and both ways of opening
    the page, against the desktop core."""

    def run_table(self, language, url_of, check_panels):
        cases = [(a, b, c, why) for lang, a, b, c, why in CASES if lang == language]
        answers = reference(language, [(a, b, c) for a, b, c, _ in cases])
        with chromium(language) as driver:
            open_page(driver, url_of())
            self.assertEqual(active_id(driver), "Edit1", "the focus starts in the field for a")
            if check_panels:
                choose_from_menu(driver, 1)  # "Courbe": it follows each solve
                self.assertEqual(active_id(driver), "Plot1")
            for (a, b, c, why), (records, form, curve) in zip(cases, answers):
                with self.subTest(a=a, b=b, c=c, why=why):
                    events, lines = solve(driver, a, b, c)
                    want_events, want_lines = expected_events(records)
                    self.assertEqual(events, want_events)
                    self.assertEqual(lines, want_lines)
                    self.assertEqual(active_id(driver), "Edit3", "the focus comes back")
                    if check_panels:
                        self.check_curve(driver, curve)
                        self.check_canonical_form(driver, form)

    def check_curve(self, driver, curve):
        heading = driver.find_element(By.ID, "CurveHeading").text
        label = driver.find_element(By.ID, "Plot1").get_attribute("aria-label")
        if "message" in curve:
            self.assertEqual((heading, label), ("", curve["message"]))
        else:
            self.assertEqual((heading, label), (curve["heading"], curve["description"]))

    def check_canonical_form(self, driver, form):
        choose_from_menu(driver, 0)
        events = close_boxes(driver)
        if "failure" in form:
            self.assertEqual([e[:2] for e in events], [("Dazudozuv", form["failure"])])
        else:
            self.assertEqual(events, [])
            shown = [driver.find_element(By.ID, i).text
                     for i in ("Label13", "Form2Label3", "Form2Label4", "Label9", "Label10")]
            self.assertEqual(shown, [form[k] for k in ("a", "b", "a2", "delta", "a4")])
        driver.find_element(By.ID, "Form2Close").send_keys(Keys.ENTER)
        self.assertEqual(active_id(driver), "MenuButton")
        driver.execute_script("document.getElementById('Edit3').focus()")

    def test_french_from_disk_with_the_panels(self):
        self.run_table("fr", lambda: ARGS.page.as_uri(), check_panels=True)

    def test_english_from_disk(self):
        self.run_table("en-US", lambda: ARGS.page.as_uri(), check_panels=False)

    def test_french_and_english_from_a_server(self):
        server = Server(ARGS.page.parent)
        try:
            for language in ("fr", "en-US"):
                self.run_table(language, lambda: server.url + ARGS.page.name, check_panels=False)
            # The page is its only file: besides it, only the service worker.
            self.assertEqual(set(server.paths), {"/" + ARGS.page.name, "/dazudozuv-sw.js"})
        finally:
            server.stop()


class Behaviour(unittest.TestCase):
    """The page's own behaviour, from the keyboard."""

    @classmethod
    def setUpClass(cls):
        cls.browser = chromium("fr")
        cls.driver = cls.browser.__enter__()

    @classmethod
    def tearDownClass(cls):
        cls.browser.__exit__(None, None, None)

    def setUp(self):
        open_page(self.driver, ARGS.page.as_uri())

    def keys(self, *keys):
        self.driver.switch_to.active_element.send_keys(*keys)

    def test_tab_order_is_the_desktop_windows(self):
        order = []
        for _ in range(5):
            self.keys(Keys.TAB)
            order.append(active_id(self.driver))
        self.assertEqual(order, ["Edit2", "Edit3", "Button1", "Button2", "Memo1"])
        self.keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(active_id(self.driver), "Button2")

    def test_tab_into_a_field_selects_its_text(self):
        type_into(self.driver, "Edit2", "-3,25")
        self.driver.find_element(By.ID, "Edit1").click()
        self.keys(Keys.TAB)
        self.assertEqual(self.driver.execute_script(
            "const e = document.activeElement; return [e.id, e.selectionStart, e.selectionEnd]"),
            ["Edit2", 0, 5])

    def test_fields_and_result_area_are_named(self):
        names = self.driver.execute_script(
            "return ['Edit1','Edit2','Edit3','Memo1'].map(i => document.getElementById(i)"
            ".getAttribute('aria-label'))")
        self.assertEqual(names, ["Coefficient a", "Coefficient b", "Coefficient c", "Résultat"])
        self.assertFalse(self.driver.find_elements(By.XPATH, "//*[contains(text(), 'Quitter')]"))

    def test_help_notice_from_the_keyboard(self):
        self.keys(Keys.SHIFT, Keys.TAB)
        self.keys(Keys.SHIFT, Keys.TAB)
        self.assertEqual(active_id(self.driver), "SpeedButton1")
        self.keys(Keys.ENTER)
        state = self.driver.execute_script(STATE)
        self.assertEqual((state["title"], state["text"]),
                         ("Information", "Aide indisponible pour le moment !"))
        self.keys(Keys.ESCAPE)  # Escape closes a notice as OK does
        wait(self.driver, "return !document.getElementById('Notice').open")
        self.assertEqual(active_id(self.driver), "SpeedButton1")

    def test_results_are_announced(self):
        solve(self.driver, "1", "-3", "2")
        spoken = wait(self.driver, "return document.getElementById('Announce').textContent")
        self.assertEqual(spoken, "La valeur de Delta est : 1. Le système admet 2 solutions: "
                                 "sol1 = 1. et : sol2 = 2.")

    def test_enter_with_a_modifier_solves_nothing(self):
        type_into(self.driver, "Edit1", "1")
        type_into(self.driver, "Edit2", "-3")
        type_into(self.driver, "Edit3", "2").send_keys(Keys.SHIFT, Keys.ENTER)
        self.assertEqual(self.driver.find_element(By.ID, "Memo1").get_attribute("value"), "")

    def test_reset_empties_fields_then_result_area(self):
        solve(self.driver, "1", "-3", "2")
        self.keys(Keys.TAB)
        self.assertEqual(active_id(self.driver), "Button1")
        self.keys(Keys.ENTER)
        values = self.driver.execute_script(
            "return ['Edit1','Edit2','Edit3','Memo1'].map(i => document.getElementById(i).value)")
        self.assertEqual(values, ["", "", "", ""])

    def test_unrepresentable_character_shows_as_question_mark(self):
        field = type_into(self.driver, "Edit1", "1\u0151\U0001F600")
        self.assertEqual(field.get_attribute("value"), "1??")

    def test_paste_ends_at_the_first_line_break(self):
        type_into(self.driver, "Edit1", "-")
        value = self.driver.execute_script("""
            const field = document.getElementById('Edit1');
            const data = new DataTransfer();
            data.setData('text/plain', '2,5\\u0151\\r\\n7\\n8');
            field.dispatchEvent(new ClipboardEvent('paste', {clipboardData: data, bubbles: true,
                                                             cancelable: true}));
            return field.value;""")
        self.assertEqual(value, "-2,5?")

    def test_curve_zoom_pan_and_overview_from_the_keyboard(self):
        solve(self.driver, "1", "-3", "2")
        choose_from_menu(self.driver, 1)
        self.assertEqual(active_id(self.driver), "Plot1")
        image = "return document.getElementById('Plot1').toDataURL()"
        framed = self.driver.execute_script(image)
        self.keys("+")
        zoomed = self.driver.execute_script(image)
        self.keys(Keys.ARROW_LEFT)
        self.assertNotEqual(self.driver.execute_script(image), zoomed)
        self.keys(Keys.HOME)  # back to the framed view: the same drawing
        self.assertEqual(self.driver.execute_script(image), framed)
        self.assertNotEqual(zoomed, framed)

    def test_no_request_from_disk(self):
        solve(self.driver, "1", "-3", "2")
        self.assertEqual(self.driver.execute_script(
            "return performance.getEntriesByType('resource').map(e => e.name)"), [])


class Offline(unittest.TestCase):
    """Served, the page installs itself: a manifest, and a service worker
    that opens it again when the server is gone."""

    def test_manifest_and_offline_reload(self):
        server = Server(ARGS.page.parent)
        with chromium("fr") as driver:
            try:
                open_page(driver, server.url + ARGS.page.name)
                driver.execute_async_script(
                    "navigator.serviceWorker.ready.then(() => arguments[0](true))")
                open_page(driver, server.url + ARGS.page.name)
                self.assertTrue(
                    driver.execute_script("return navigator.serviceWorker.controller !== null"))
                manifest = driver.execute_cdp_cmd("Page.getAppManifest", {})
                self.assertEqual(manifest.get("errors"), [])
                self.assertEqual(json.loads(manifest["data"])["name"], "Dazudozuv")
            finally:
                server.stop()
            open_page(driver, server.url + ARGS.page.name)
            self.assertEqual(solve(driver, "1", "2", "1")[1][-1], " sol = -1")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", type=pathlib.Path, required=True)
    parser.add_argument("--reference", type=pathlib.Path, required=True)
    ARGS, rest = parser.parse_known_args()
    ARGS.page = ARGS.page.resolve()
    result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    failed = len(result.failures) + len(result.errors)
    print(f"{result.testsRun - failed} passed, {failed} failed")
    sys.exit(1 if failed or not result.testsRun else 0)


if __name__ == "__main__":
    main()
