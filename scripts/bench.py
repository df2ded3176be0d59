#!/usr/bin/env python3
"""Benchmark of widgets at rest and of start-up, run by bench.sh inside a virtual display.

Everything is read from outside the program: CPU time from the kernel's accounting
(/proc/<pid>/stat), private memory from /proc/<pid>/smaps_rollup, pushes from Wine's relay trace
of user32.UpdateLayeredWindow (one line per call, stamped here as it arrives). The host runs in
the benchmark's own Wine prefix; only processes started here, and that prefix's wineserver, are
ever stopped.

  1. CPU per clock: ten clocks with seconds against ten Conky text clocks (%H:%M:%S, update
     interval 1, ARGB windows) on the same display at the same time, several rounds; the ratio
     is Kavri's (host + wineserver) against Conky's (all its processes). The X server's own
     work, which both cause, is in neither figure. The wineserver also works for no program at
     all: it wakes every 16 ms to update the time it shares with every Wine process, whatever
     runs. That idle cost, measured before each host starts, is given apart, and every figure
     is also given without it ("net").
  2. Kavri's CPU per clock by configuration (with seconds, without, hidden): what remains of
     the cost and what it is made of.
  3. Pushes per minute of one widget in each configuration, and of a widget that nothing changes
     (a calendar).
  4. What one push of a clock's picture costs by itself, in a program that does nothing else
     (scripts/bench/PushBench.cpp), with the wineserver's share: the floor under a clock that
     shows seconds.
  5. Start-up of 1, 10 and 50 clocks (and of 50 hidden ones, without show animations): wall
     time from launch until the last clock's picture is on the display, and the host's CPU
     time by then; then the host's private memory. The display is watched from the X server's
     side, which costs the host nothing: at each drawing the X server reports (its damage
     extension), the watch reads the window's pixels, and a clock is shown when its picture
     first covers what it covers in the end (the end of its show, or its first picture when it
     is drawn whole at once). Reading the pixels adds a little to the X server's CPU. The
     wineserver's and the X server's CPU over the same time are given beside the host's: where
     the wall time that the host does not use goes. The same start is then run again with the
     relay trace that counts pushes, to give the pushes per clock and what the trace itself
     costs the host.
     KAVRI_BENCH_BASELINE: the application folder of another build, measured in turns with this
     one.
"""
import array
import base64
import os
import shutil
import statistics
import subprocess
import sys
import threading
import time
import uuid

TICK = os.sysconf("SC_CLK_TCK")
PREFIX = os.environ["WINEPREFIX"]
SCREEN_W, SCREEN_H = 1280, 1024
CLOCK_W, CLOCK_H = 150, 172


# ---------------------------------------------------------------- processes of our prefix

def cpu_ticks(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return int(fields[11]) + int(fields[12])  # utime + stime
    except OSError:
        return 0


def in_our_prefix(pid):
    try:
        with open(f"/proc/{pid}/environ", "rb") as f:
            return f"WINEPREFIX={PREFIX}".encode() in f.read().split(b"\0")
    except OSError:
        return False


def find_process(comm):
    """The process of our prefix whose name begins with comm (the server is "wineserver64")."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/comm") as f:
                if not f.read().strip().startswith(comm):
                    continue
        except OSError:
            continue
        if in_our_prefix(entry):
            return int(entry)
    return None


def private_mib(pid):
    total = 0
    with open(f"/proc/{pid}/smaps_rollup") as f:
        for line in f:
            if line.startswith(("Private_Clean:", "Private_Dirty:")):
                total += int(line.split()[1])
    return total / 1024.0


# ---------------------------------------------------------------- widgets

def instance_file(widget_id, x, y, seconds=True, hidden=False, tab=False, title="Clock"):
    flags = "T" + "N" + ("H" if hidden else "N") + "N" + ("T" if tab else "N") + "00000000000000"
    lines = ["A", widget_id, "Pellarn", flags, "Default", str(x), str(y), str(CLOCK_W), str(CLOCK_H),
             title, "1" if seconds else "0"]
    return base64.b64encode(("\r\n".join(lines) + "\r\n").encode("ascii"))


# The widgets measured alone at rest: the instance file's lines after the header, and what is measured.
REST_SCENARIOS = {
    "calendar": ("20261212090100", "Kestrune", (480, 90, 240, 226), ["Calendar"], "1 calendar"),
    "mail": ("20261212090300", "Posquin", (1040, 90, 170, 104), ["Mail", "", "", "", "", "0"],
             "1 mail checker without a mailbox"),
    "remote": ("20261212090500", "Grevanti", (420, 340, 340, 116), ["Winamp"], "1 Winamp remote without Winamp"),
    "tray": ("20261212090700", "Halvet", (1060, 340, 180, 80), ["Tray"], "1 tray mirror of an empty tray"),
    "box": ("20261212090800", "Cantrel", (420, 520, 200, 240), None, "1 box of 100 item objects"),
    "weather": ("20261212090400", "Sarvod", (90, 340, 250, 285),
                ["Weather", "http://127.0.0.1:9/forecast/FRXX0076", "1800000", "FRXX0076", "CONVERTF_TO_C"],
                "1 weather forecast whose service refuses"),
    "meter": ("20261212090200", "Dunavi", (780, 90, 200, 72), ["CPU : %VALUE% %UNIT%", "1000", "%CPUUSAGE%", "%"],
              "1 processor meter refreshing every second"),
    "icon": ("20261212090900", "Fenwa", (660, 520, 100, 110),
             ["Computer", "NOLIXORLIMB", "FAAfUOBP0CDqOmkQotgIACswMJ0AAA==", "Computer", "", ""],
             "1 desktop icon watching its target every second"),
    "slideshow": ("20261212091100", "Lumbrek", (800, 600, 240, 200), ["5000", ""],
                  "1 slide show without a source"),
    "network": ("20261212090201", "Dunavi", (780, 90, 200, 72), ["LAN1 : %LANINTERFACETRAFFICIN1% %UNIT%", "1000",
                "%LANINTERFACEIN1%", "Kbps"], "1 network meter refreshing every second"),
    "note": ("20261212090600", "Jorvel", (800, 340, 240, 220), ["Note", "", "", None],
             "1 full note (1024 characters, shadow and outline)"),
    "startmenu": ("20261212091000", "Ostavo", (1060, 460, 180, 400), ["Start Menu", "NOLIXORLIMB"],
                  "1 start menu with its six default objects"),
}


def clsid_item(guid):
    """The base64 item-id list of a shell folder named by its class id: a root item of the desktop,
    the same on every machine."""
    body = bytes([0x1F, 0x50]) + uuid.UUID(guid).bytes_le
    return base64.b64encode(bytes([len(body) + 2, 0]) + body + b"\0\0").decode()


def box_lines(count):
    """A box of item objects: My Computer, My Documents, the Recycle Bin and the Network in turn."""
    items = [clsid_item(g) for g in ("20D04FE0-3AEA-1069-A2D8-08002B30309D", "450D8FBA-AD25-11D0-98A8-0800361B1103",
                                     "645FF040-5081-101B-9F08-00AA002F954E", "208D2C60-3AEA-1069-A2D7-08002B30309D")]
    lines = ["Box", "NOLIXORLIMB"]
    for i in range(count):
        lines += [items[i % len(items)], f"Object {i}", "", ""]
    return lines


def full_note_text():
    """1024 characters in lines of 30, as the note's instance file holds them (CR CR LF)."""
    lines, length = [], 0
    while length < 1024:
        line = ("line %02d of a full note " % len(lines)).ljust(30, ".")
        lines.append(line)
        length += len(line) + 2
    text = "\r\n".join(lines)[:1024]
    return text.replace("\r\n", "\r\r\n")


def full_note_skin(app):
    """The note's shipped skin with the text's shadow and outline on."""
    path = os.path.join(app, "PlugLix", "Jorvel", "Skin", "Default", "Jorvel.Skin")
    with open(path, "rb") as f:
        lines = f.read().decode("cp1252").split("\r\n")
    wanted = {"EditShadowed": "1", "EditDoubledColorAlpha": "255", "EditDoubledColorRed": "255",
              "EditDoubledColorGreen": "255", "EditDoubledColorBlue": "255"}
    lines = [line for line in lines if line.split("=", 1)[0] not in wanted]
    lines[1:1] = [f"{key}={value}" for key, value in wanted.items()]
    with open(path, "wb") as f:
        f.write("\r\n".join(lines).encode("cp1252"))


def write_alone(app, scenario):
    """One widget of the scenario, alone on the desktop; returns what is measured."""
    widget_id, name, (x, y, w, h), own, what = REST_SCENARIOS[scenario]
    if own is None:  # the box: KAVRI_BENCH_BOX_ITEMS item objects (100)
        count = int(os.environ.get("KAVRI_BENCH_BOX_ITEMS", "100"))
        own, what = box_lines(count), f"1 box of {count} item objects"
    folder = os.path.join(app, "Lix")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    own = [full_note_text() if line is None else line for line in own]
    if name == "Jorvel":
        full_note_skin(app)
    lines = ["A", widget_id, name, "TNNNN00000000000000", "Default", str(x), str(y), str(w), str(h)] + own
    with open(os.path.join(folder, f"{widget_id}.{name}"), "wb") as f:
        f.write(base64.b64encode(("\r\n".join(lines) + "\r\n").encode("ascii")))
    return what


def idle_server_rate(seconds=10):
    """The wineserver's CPU ticks per second while no host runs: what Wine costs by itself."""
    server = find_process("wineserver")
    before = cpu_ticks(server)
    time.sleep(seconds)
    return (cpu_ticks(server) - before) / seconds


def percent(ticks, seconds, count=1):
    return 100.0 * ticks / TICK / seconds / count


def host_cpu_ticks(app, seconds):
    """Host + wineserver CPU ticks over the given time, once the widgets of the folder have
    settled, and the idle server's share of them."""
    idle = idle_server_rate() * seconds
    host = Host(app)
    try:
        settle(host)
        server = host.server()
        before = cpu_ticks(host.pid) + cpu_ticks(server)
        time.sleep(seconds)
        return cpu_ticks(host.pid) + cpu_ticks(server) - before, idle
    finally:
        host.stop()


def rest_cpu(app, scenario, seconds):
    """Host + wineserver CPU over the given time with one widget of the scenario."""
    if scenario not in REST_SCENARIOS:
        raise SystemExit(f"bench: unknown scenario {scenario} (clocks, {', '.join(REST_SCENARIOS)})")
    what = write_alone(app, scenario)
    used, idle = host_cpu_ticks(app, seconds)
    print(f"bench: {what}, host + wineserver CPU over {seconds} s: {percent(used, seconds):.2f}% of one core, "
          f"net {percent(used - idle, seconds):.2f}% (the idle server: {percent(idle, seconds):.2f}%)", flush=True)


def meters_against_clock(app, seconds):
    """In one run: what one refresh of a processor meter costs part by part; a calendar at rest
    (what a widget without per-second work costs the host), the processor and the network meter,
    one clock with seconds alone, and one clock with seconds as the ten-clock figure divided by
    ten, so that their ratios hold whatever else the machine does meanwhile."""
    meter_refresh_parts(app)
    for scenario in ("calendar", "meter", "network"):
        rest_cpu(app, scenario, seconds)
    write_widgets(app, 1, seconds=True)
    used, idle = host_cpu_ticks(app, seconds)
    print(f"bench: 1 clock with seconds alone, host + wineserver CPU over {seconds} s: "
          f"{percent(used, seconds):.2f}% of one core, net {percent(used - idle, seconds):.2f}%", flush=True)
    cost_breakdown(app, seconds, configs=PUSH_CONFIGS[:1])


def meter_refresh_parts(app):
    """Runs the program of KAVRI_METER_REFRESH, which times one refresh of a processor meter of
    the application folder's skin part by part, counting our wineserver's CPU as well."""
    program = os.environ.get("KAVRI_METER_REFRESH")
    if not program:
        return
    folder = subprocess.run(["winepath", "-w", app], capture_output=True, text=True).stdout.strip()
    done = subprocess.run(["wine", program, folder, str(find_process("wineserver"))], capture_output=True,
                          text=True)
    for line in done.stdout.splitlines():
        print(line, flush=True)


def note_keystrokes(app, count=100, interval_ms=150):
    """What one keystroke in a full note costs the host: an arrow key pressed and released in the
    note's text field, count times, by a helper program in the prefix. The host's and the
    server's CPU over the keystrokes, less what the same time costs at rest, per keystroke; then,
    in a traced run, the pushes per keystroke."""
    keys = os.environ["KAVRI_NOTE_KEYS"]
    write_alone(app, "note")
    for trace in (False, True):
        host = Host(app, trace=trace)
        try:
            settle(host)
            server = host.server()
            span = count * interval_ms / 1000.0 + 0.5
            before = cpu_ticks(host.pid), cpu_ticks(server)
            time.sleep(span)
            rest = cpu_ticks(host.pid) - before[0], cpu_ticks(server) - before[1]
            pushes = len(host.pushes)
            before = cpu_ticks(host.pid), cpu_ticks(server)
            started = time.monotonic()
            done = subprocess.run(["wine", keys, str(count), str(interval_ms)], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
            time.sleep(0.5)
            elapsed = time.monotonic() - started
            busy = cpu_ticks(host.pid) - before[0], cpu_ticks(server) - before[1]
            pushes = len(host.pushes) - pushes
        finally:
            host.stop()
        if done.returncode != 0:
            raise SystemExit("bench: the helper found no note to type into")
        if trace:
            print(f"bench: pushes per keystroke in a full note: {pushes / count:.2f}", flush=True)
            continue
        per_key = [1000.0 * (b - r * elapsed / span) / TICK / count for b, r in zip(busy, rest)]
        print(f"bench: one keystroke in a full note (1024 characters, shadow and outline): host CPU "
              f"{per_key[0]:.1f} ms, wineserver {per_key[1]:.1f} ms ({count} keystrokes, one every "
              f"{interval_ms} ms)", flush=True)


def write_widgets(app, count, **config):
    folder = os.path.join(app, "Lix")
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    columns = (SCREEN_W - CLOCK_W) // 140 + 1
    for i in range(count):
        widget_id = "20261212%06d" % i
        x = 0 if config.get("tab") else 20 + (i % columns) * 140
        y = 40 + (i // columns) * 160 % (SCREEN_H - CLOCK_H)
        with open(os.path.join(folder, f"{widget_id}.Pellarn"), "wb") as f:
            f.write(instance_file(widget_id, x, y, title=f"Clock {i}", **config))


class Host:
    """Kavri.exe in the benchmark's prefix; with trace, every push is recorded with its time."""

    def __init__(self, app, trace=False):
        env = dict(os.environ)
        env["WINEDEBUG"] = "+relay" if trace else "-all"
        self.pushes = []  # (time, window handle)
        self.started = time.monotonic()
        self.process = subprocess.Popen(["wine", "./Kavri.exe"], cwd=app, env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE if trace else subprocess.DEVNULL)
        if trace:
            threading.Thread(target=self._read_trace, daemon=True).start()
        self.pid = self._wait_for(lambda: find_process("Kavri.exe"))

    def _read_trace(self):
        for raw in self.process.stderr:
            line = raw.decode("latin-1")
            mark = line.find("Call user32.UpdateLayeredWindow(")
            if mark >= 0:
                window = line[mark + 32:].split(",", 1)[0]
                self.pushes.append((time.monotonic(), window))

    @staticmethod
    def _wait_for(find, limit=60.0):
        end = time.monotonic() + limit
        while time.monotonic() < end:
            found = find()
            if found:
                return found
            time.sleep(0.05)
        raise SystemExit("bench: the host did not start")

    def server(self):
        return find_process("wineserver")

    def stop(self):
        """Ends the host this benchmark started, by its process id, and waits for it to go."""
        for sig in (15, 9):
            try:
                os.kill(self.pid, sig)
            except OSError:
                break
            end = time.monotonic() + 5.0
            while time.monotonic() < end and os.path.exists(f"/proc/{self.pid}"):
                time.sleep(0.05)
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()


def settle(host, limit=90.0, quiet=0.5):
    """Waits until the host has been below half a core for one second (start-up done)."""
    end = time.monotonic() + limit
    time.sleep(2.0)
    while time.monotonic() < end:
        before = cpu_ticks(host.pid)
        time.sleep(1.0)
        if (cpu_ticks(host.pid) - before) / TICK < quiet:
            return
    print("bench: warning: the host did not settle", file=sys.stderr)


# ---------------------------------------------------------------- Conky

CONKY_CONFIG = """conky.config = {
    out_to_x = true, out_to_console = false, own_window = true, own_window_type = 'normal',
    own_window_argb_visual = true, own_window_argb_value = 200, own_window_transparent = false,
    own_window_hints = 'undecorated', double_buffer = true, update_interval = 1,
    alignment = 'top_left', gap_x = %d, gap_y = %d, use_xft = true, font = 'DejaVu Sans:size=14',
    background = false, total_run_times = 0,
};
conky.text = [[${time %%H:%%M:%%S}]];
"""


def start_conkys(folder, count):
    os.makedirs(folder, exist_ok=True)
    processes = []
    for i in range(count):
        path = os.path.join(folder, f"clock{i}.conf")
        with open(path, "w") as f:
            f.write(CONKY_CONFIG % (40 + (i % 5) * 200, 600 + (i // 5) * 120))
        processes.append(subprocess.Popen(["conky", "-q", "-c", path], stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL))
    return processes


def stop_all(processes):
    for p in processes:
        p.terminate()
    for p in processes:
        p.wait()


# ---------------------------------------------------------------- the measures

def cpu_rounds(app, work, rounds, seconds):
    results = []
    for r in range(rounds):
        write_widgets(app, 10, seconds=True)
        idle = idle_server_rate() * seconds
        conkys = start_conkys(os.path.join(work, "conky"), 10)
        host = Host(app)
        try:
            settle(host)
            server = host.server()
            if server is None:
                raise SystemExit("bench: no wineserver found for the prefix")
            kavri0 = cpu_ticks(host.pid) + cpu_ticks(server)
            host0 = cpu_ticks(host.pid)
            conky0 = sum(cpu_ticks(p.pid) for p in conkys)
            time.sleep(seconds)
            host_ticks = cpu_ticks(host.pid) - host0
            kavri = cpu_ticks(host.pid) + cpu_ticks(server) - kavri0
            conky = sum(cpu_ticks(p.pid) for p in conkys) - conky0
            alive = sum(p.poll() is None for p in conkys)
        finally:
            host.stop()
            stop_all(conkys)
        per_kavri = percent(kavri, seconds, 10)
        per_net = percent(kavri - idle, seconds, 10)
        per_conky = percent(conky, seconds, 10)
        ratio = per_kavri / per_conky if conky else float("inf")
        net = per_net / per_conky if conky else float("inf")
        share = 100.0 * host_ticks / kavri if kavri else 0.0
        print(f"bench: round {r + 1}: per clock Kavri {per_kavri:.3f}% (host {share:.0f}%), net {per_net:.3f}%, "
              f"Conky {per_conky:.3f}% ({alive}/10 alive), ratio {ratio:.2f}, net {net:.2f}", flush=True)
        results.append((ratio, net))
    return results


def cost_breakdown(app, seconds, configs=None):
    """Kavri's CPU per clock (host + wineserver) by configuration: what ticking costs without
    drawing (hidden), and what one drawing and push a minute or a second add."""
    for name, config in configs or PUSH_CONFIGS[:3]:
        write_widgets(app, 10, **config)
        used, idle = host_cpu_ticks(app, seconds)
        print(f"bench: CPU per clock, ten of them, {name}: {percent(used, seconds, 10):.3f}% of one core, "
              f"net {percent(used - idle, seconds, 10):.3f}%", flush=True)


PUSH_CONFIGS = [
    ("clock with seconds", dict(seconds=True)),
    ("clock without seconds", dict(seconds=False)),
    ("hidden clock", dict(hidden=True)),
    ("clock rolled into its tab", dict(tab=True)),
    ("unchanged widget (a calendar)", dict(calendar=True)),
]


def push_rates(app, seconds):
    rates = {}
    for name, config in PUSH_CONFIGS:
        if config.get("calendar"):
            write_alone(app, "calendar")
        else:
            write_widgets(app, 1, **config)
        host = Host(app, trace=True)
        try:
            settle(host)
            if config.get("tab"):
                time.sleep(3.0)  # the tab rolls in at the first tab tick with the pointer away
            start = time.monotonic()
            first = len(host.pushes)
            time.sleep(seconds)
            counted = sum(1 for at, _ in host.pushes[first:] if at >= start)
        finally:
            host.stop()
        rates[name] = counted * 60.0 / seconds
        print(f"bench: pushes per minute, {name}: {rates[name]:.0f}", flush=True)
    return rates


def push_cost(count=300):
    """One push alone: the pushing program's CPU as it measures it, and the server's over its run
    (twice count pushes, its start and end included: an upper bound)."""
    server = find_process("wineserver")
    before = cpu_ticks(server)
    done = subprocess.run(["wine", os.environ["KAVRI_PUSH_BENCH"], str(count)], capture_output=True, text=True)
    used = cpu_ticks(server) - before
    print(f"{done.stdout.strip()}; the wineserver at most {1000.0 * used / TICK / (2 * count):.2f} ms a push",
          flush=True)


class ScreenWatch:
    """The top-level windows of the display and the pictures drawn into them, as the X server
    reports them (its damage extension), from connections of our own. After each drawing into a
    mapped window, a reader looks at the window's pixels and counts those its picture covers: a
    widget is shown when its picture first covers what it covers in the end. Its window may be
    mapped with its whole picture (a widget drawn whole at once), or with the first small frame
    of a show that then grows."""

    def __init__(self):
        from Xlib import X, display
        from Xlib.ext import damage
        self._X, self._damage = X, damage
        self._display = display.Display()
        self._display.set_error_handler(lambda *_: None)  # an input-only window has no pictures
        self._display.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        self._display.damage_query_version()
        self._display.sync()
        self._reader = display.Display()
        self._lock = threading.Lock()
        self._drawing = threading.Condition(self._lock)  # a mapped window was drawn
        # id: {"map": time of the first mapping, "size": (w, h), "drawn": time of the last drawing
        #      not yet looked at, "pictures": [(time of the drawing, pixels covered)]}
        self.windows = {}
        self._done = False
        threading.Thread(target=self._watch, daemon=True).start()
        threading.Thread(target=self._read, daemon=True).start()

    def _watch(self):
        X = self._X
        try:
            while True:
                event = self._display.next_event()
                now = time.monotonic()
                with self._lock:
                    if event.type == X.CreateNotify:
                        event.window.damage_create(self._damage.DamageReportRawRectangles)
                        self.windows[event.window.id] = {"map": None, "size": (event.width, event.height),
                                                         "drawn": None, "pictures": []}
                    elif event.type == X.ConfigureNotify and event.window.id in self.windows:
                        self.windows[event.window.id]["size"] = (event.width, event.height)
                    elif event.type == X.MapNotify and event.window.id in self.windows:
                        window = self.windows[event.window.id]
                        window["map"] = window["map"] or now
                        self._drawing.notify()
                    elif event.__class__.__name__ == "DamageNotify" and event.drawable.id in self.windows:
                        self.windows[event.drawable.id]["drawn"] = now
                        self._drawing.notify()
        except Exception:  # the connection closed by stop()
            return

    def _read(self):
        """Looks at each window drawn since it was last looked at: what its picture covers after
        the drawings reported by then. A drawing reported in many pieces is looked at once."""
        while True:
            with self._drawing:
                drawn = []
                while not drawn and not self._done:
                    drawn = [(window_id, w, w["drawn"]) for window_id, w in self.windows.items()
                             if w["map"] is not None and w["drawn"] is not None]
                    if not drawn:
                        self._drawing.wait()
                if self._done:
                    return
                for _, w, _ in drawn:
                    w["drawn"] = None
            for window_id, w, drawn_at in drawn:
                covered = self._covered(window_id, w["size"])
                if covered is not None:
                    w["pictures"].append((drawn_at, covered))

    def _covered(self, window_id, size):
        """The window's pixels that hold something: neither transparent nor the opaque black that
        fills a window before its first picture arrives. None once the window is gone."""
        try:
            image = self._reader.create_resource_object("window", window_id).get_image(
                0, 0, size[0], size[1], self._X.ZPixmap, 0xFFFFFFFF)
        except Exception:
            return None
        pixels = array.array("I", image.data)
        return len(pixels) - pixels.count(0) - pixels.count(0xFF000000)

    @staticmethod
    def shown_at(window):
        """When the window's picture first covered nearly what it covers in the end; None while
        nothing was drawn in it yet."""
        pictures = list(window["pictures"])
        if not pictures:
            return None
        final = max(covered for _, covered in pictures)
        return next(at for at, covered in pictures if covered >= 0.97 * final)

    def widgets(self, size):
        """The windows of the given size that were mapped: (map time, shown time) of each."""
        with self._lock:
            return [(w["map"], self.shown_at(w)) for w in self.windows.values()
                    if w["map"] is not None and w["size"] == size]

    def done(self):
        """No more pictures to look at: the measure is taken."""
        with self._drawing:
            self._done = True
            self._drawing.notify()

    def stop(self):
        self.done()
        self._display.close()
        self._reader.close()


class CpuSampler:
    """The CPU time of some processes, read every 20 ms: what each had used at any moment."""

    def __init__(self, pids):
        self.samples = []  # (time, {name: seconds})
        self._pids, self._running = pids, True
        threading.Thread(target=self._run, daemon=True).start()

    def _run(self):
        while self._running:
            self.samples.append((time.monotonic(), {name: cpu_ticks(pid) / TICK for name, pid in self._pids.items()}))
            time.sleep(0.02)

    def at(self, moment):
        return next((cpu for at, cpu in self.samples if at >= moment), self.samples[-1][1])

    def rate(self, span, name="host"):
        """Cores used by one of them over the last span seconds."""
        now, cpu = self.samples[-1]
        then = next(((at, c) for at, c in self.samples if at >= now - span), self.samples[0])
        return (cpu[name] - then[1][name]) / max(now - then[0], 1e-3)

    def busy_until(self, name="host", span=0.1, level=0.5):
        """The end of the last span of time in which the process used more than level cores."""
        last = self.samples[0][0]
        steps = max(1, int(span / 0.02))
        for (then, before), (at, cpu) in zip(self.samples, self.samples[steps:]):
            if (cpu[name] - before[name]) / max(at - then, 1e-3) > level:
                last = at
        return last

    def stop(self):
        self._running = False


def display_server():
    """The Xvfb of our virtual display: a child of one of this program's ancestors."""
    ancestors, pid = set(), os.getpid()
    while pid > 1:
        ancestors.add(pid)
        with open(f"/proc/{pid}/stat") as f:
            pid = int(f.read().rsplit(")", 1)[1].split()[1])
    for entry in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        if stat.split("(", 1)[1].startswith("Xvfb)") and int(stat.rsplit(")", 1)[1].split()[1]) in ancestors:
            return int(entry)
    return None


def wait_started(host, watch, cpu, count, limit=120.0):
    """Seconds from launch until the last of count widgets was shown, and from launch to the
    first widget's mapping; None when they did not all show. Waits for the host to calm down
    first (below a third of a core for a second): no bigger picture can come after that."""
    end = time.monotonic() + limit
    time.sleep(1.5)
    while time.monotonic() < end:
        widgets = watch.widgets((CLOCK_W, CLOCK_H))
        if len(widgets) >= count and all(shown for _, shown in widgets) and cpu.rate(1.0) < 0.33:
            watch.done()
            widgets = watch.widgets((CLOCK_W, CLOCK_H))
            return (max(shown for _, shown in widgets) - host.started,
                    min(mapped for mapped, _ in widgets) - host.started)
        time.sleep(0.1)
    return None, None


def wait_quiet(host, cpu, limit=120.0):
    """For widgets restored hidden, which are never mapped: seconds from launch until the host's
    start-up work ended, once it has stayed below a third of a core for a second."""
    end = time.monotonic() + limit
    time.sleep(1.5)
    while time.monotonic() < end:
        if cpu.rate(1.0) < 0.33:
            return cpu.busy_until() - host.started, None
        time.sleep(0.1)
    return None, None


def startup_run(app, count, hidden, trace):
    """One start of count clocks: wall time until all shown, host CPU by then, time to the first
    widget, pushes per clock until all shown (traced runs), private memory once settled."""
    write_widgets(app, count, seconds=True, hidden=hidden)
    watch = ScreenWatch()
    others = {"server": find_process("wineserver"), "x": display_server()}
    before = {name: cpu_ticks(pid) / TICK for name, pid in others.items()}
    host = Host(app, trace=trace)
    cpu = CpuSampler(dict(others, host=host.pid))
    try:
        wall, first = wait_quiet(host, cpu) if hidden else wait_started(host, watch, cpu, count)
        used = None
        if wall is not None:
            used = dict(cpu.at(host.started + wall))
            used.update({name: used[name] - before[name] for name in others})
        pushes = sum(1 for at, _ in list(host.pushes) if at <= host.started + wall) / count if wall else 0
        settle(host)
        memory = private_mib(host.pid)
    finally:
        cpu.stop()
        host.stop()
        watch.stop()
    return wall, first, used, pushes, memory


def startup(app, count, hidden=False, label=""):
    what = f"{count} hidden clocks (no show)" if hidden else f"{count} clocks"
    results = {}
    for trace in (False, True):
        wall, first, used, pushes, memory = startup_run(app, count, hidden, trace)
        results[trace] = (wall, used and used["host"], memory)
        if wall is None:
            print(f"bench: {label}start-up of {what}{' traced' if trace else ''}: not all shown", flush=True)
            continue
        if trace:
            print(f"bench: {label}  traced (relay of the pushes): wall {wall:.2f} s, host CPU {used['host']:.2f} s, "
                  f"{pushes:.1f} pushes per clock until shown", flush=True)
        else:
            mapped = f"first widget at {first:.2f} s" if first is not None else "until the host went quiet"
            print(f"bench: {label}start-up of {what}: wall {wall:.2f} s ({mapped}), host CPU "
                  f"{used['host']:.2f} s (wineserver {used['server']:.2f} s, X server {used['x']:.2f} s), "
                  f"private memory {memory:.0f} MiB", flush=True)
    return results[False]


def startup_part(app):
    """Start-up of this build, and of the baseline's in turns when one is named."""
    baseline = os.environ.get("KAVRI_BENCH_BASELINE")
    builds = [("baseline: ", baseline), ("this build: ", app)] if baseline else [("", app)]
    rounds = 2 if baseline else 1
    for count, hidden in ((1, False), (10, False), (50, False), (50, True)):
        for _ in range(rounds):
            for label, folder in builds:
                startup(folder, count, hidden, label)


def main():
    app, work, scenario = sys.argv[1], sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else "clocks"
    # One server for every run, started before: a launch then costs what it costs on Windows,
    # without the server's own start. It stops with the virtual display's session.
    subprocess.run(["wineserver", "-p"], check=True)
    subprocess.run(["wine", "cmd", "/c", "exit", "0"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    rounds = int(os.environ.get("KAVRI_BENCH_ROUNDS", "3"))
    seconds = int(os.environ.get("KAVRI_BENCH_SECONDS", "60"))
    push_seconds = int(os.environ.get("KAVRI_BENCH_PUSH_SECONDS", "30"))
    if scenario == "meters":
        meters_against_clock(app, seconds)
        return
    if scenario != "clocks":
        rest_cpu(app, scenario, seconds)
        if scenario == "note":
            note_keystrokes(app)
        return
    parts = os.environ.get("KAVRI_BENCH_PARTS", "cpu,cost,pushes,push,startup").split(",")
    if "cpu" in parts:
        ratios = cpu_rounds(app, work, rounds, seconds)
        raw, net = [r for r, _ in ratios], [n for _, n in ratios]
        print(f"bench: CPU per clock, Kavri against Conky: median ratio {statistics.median(raw):.2f} "
              f"(rounds: {', '.join('%.2f' % r for r in raw)}), without the idle server "
              f"{statistics.median(net):.2f}", flush=True)
    if "cost" in parts:
        cost_breakdown(app, seconds)
    if "pushes" in parts:
        push_rates(app, push_seconds)
    if "push" in parts:
        push_cost()
    if "startup" in parts:
        startup_part(app)


if __name__ == "__main__":
    try:
        main()
    finally:
        subprocess.run(["wineserver", "-k"], stderr=subprocess.DEVNULL)  # this prefix's server only
