#!/usr/bin/env python3
"""Measures the desktop program on a virtual X display (Xvfb, no GPU: Mesa renders in software).

Two figures, each the median of a few runs:
- boot: seconds from starting the program until the start menu's title shows in its window;
- about: the share of one core the program takes over a fixed span while the first about screen scrolls
  (user and system time from /proc/<pid>/stat).

Usage: bench/xvfb_front_end.py <dustvale program> [runs] [screen] [screenshot.png]
(screen 240x320, the default, or 480x640, whose layouts are the same at twice the size)
Needs Xvfb, xwd, xdotool (and ImageMagick's convert for the screenshot).
"""
import os
import statistics
import struct
import subprocess
import sys
import tempfile
import time

SPAN = 5.0  # seconds of scrolling measured
# The start menu's title "Dustvale" lies in this band of the 240 x 320 logical screen (twice as far on
# 480 x 640); the loader's picture shows only sky there.
TITLE_BAND = (80, 4, 160, 20)


def start_xvfb():
    """A virtual display on a free number, which Xvfb writes to the pipe once it is ready."""
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-br",
                             "-nolisten", "tcp"], pass_fds=(write_end,), stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        return xvfb, ":" + pipe.readline().strip()


def window_image(env, window):
    """A reader of the window's pixels; xwd's format: a big-endian header, a colour map, the pixels."""
    data = subprocess.run(["xwd", "-id", window, "-silent"], env=env, capture_output=True, check=True).stdout
    fields = struct.unpack(">25I", data[:100])
    header_size, byte_order, bits_per_pixel, bytes_per_line, colours = (fields[0], fields[7], fields[11],
                                                                        fields[12], fields[19])
    start = header_size + colours * 12
    step = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def pixel(x, y):
        at = start + y * bytes_per_line + x * step
        value = int.from_bytes(data[at:at + step], order)
        return (value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF

    return pixel


def find_window(env, started):
    """The window's id and position; searched for without xdotool's own half-second wait."""
    while time.monotonic() - started < 30:
        found = subprocess.run(["xdotool", "search", "--name", "^Dustvale$"], env=env, capture_output=True,
                               text=True).stdout.split()
        # A window just made may not answer yet.
        shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[0]], env=env,
                               capture_output=True, text=True) if found else None
        if shell is not None and shell.returncode == 0:
            values = dict(line.split("=") for line in shell.stdout.split())
            return found[0], int(values["X"]), int(values["Y"]), int(values["WIDTH"])
    raise RuntimeError("the window never showed")


def title_shows(env, window, scale, layout):
    pixel = window_image(env, window)
    x0, y0, x1, y1 = (value * layout for value in TITLE_BAND)
    for y in range(y0, y1, 2):
        for x in range(x0, x1):
            r, g, b = pixel(x * scale + scale // 2, y * scale + scale // 2)
            if r > 180 and g > 120 and b < 100:
                return True
    return False


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def one_run(program, env, screen, shot):
    logical_width, logical_height = (int(value) for value in screen.split("x"))
    layout = logical_width // 240
    started = time.monotonic()
    game = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        window, left, top, width = find_window(env, started)
        scale = width // logical_width
        while not title_shows(env, window, scale, layout):
            if time.monotonic() - started > 30:
                raise RuntimeError("the start menu never showed")
        boot = time.monotonic() - started
        # Credits is the fourth button without a saved game; its page's first button opens an about screen.
        time.sleep(1.0)
        subprocess.run(["xdotool", "key", "--delay", "120", "Down", "Down", "Down", "Return"], env=env, check=True)
        time.sleep(1.5)
        subprocess.run(["xdotool", "key", "Return"], env=env, check=True)
        time.sleep(1.0)
        before = cpu_seconds(game.pid)
        time.sleep(SPAN)
        about = (cpu_seconds(game.pid) - before) / SPAN
        if shot:
            subprocess.run(f"xwd -root -silent | convert xwd:- -crop {logical_width * scale}x{logical_height * scale}+{left}+{top} "
                           f"+repage {shot}", shell=True, env=env, check=True)
        return boot, about
    finally:
        game.terminate()
        game.wait(timeout=10)


def main():
    program = os.path.abspath(sys.argv[1])
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    screen = sys.argv[3] if len(sys.argv) > 3 else "240x320"
    shot = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else ""
    with tempfile.TemporaryDirectory() as work:
        xvfb, display = start_xvfb()
        try:
            boots, abouts = [], []
            for run in range(runs):
                env = dict(os.environ, DISPLAY=display, DUSTVALE_SCREEN=screen, SDL_AUDIODRIVER="dummy",
                           XDG_CONFIG_HOME=os.path.join(work, f"config{run}"),
                           XDG_DATA_HOME=os.path.join(work, f"data{run}"))
                boot, about = one_run(program, env, screen, shot)
                boots.append(boot)
                abouts.append(about)
                print(f"run {run + 1}: boot to the start menu {boot:.2f} s, scrolling about screen {about:.0%} of a core")
            print(f"median: boot {statistics.median(boots):.2f} s, about screen {statistics.median(abouts):.0%} of a core")
        finally:
            xvfb.terminate()


if __name__ == "__main__":
    main()
