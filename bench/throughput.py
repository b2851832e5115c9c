#!/usr/bin/env python3
"""rixhex throughput in each mode against a plain C filter and python3.

Generates at least 2 million numerals per mode (a fixed mix of short
decimals, full 17-digit values, integers, hexadecimal floats, subnormals,
specials and rejected tokens), times each program over the same input (best
of several runs), checks that rixhex's output is byte-identical to the
straightforward route (the library's parsers, then printf), and counts where
the plain C filter differs, then prints tokens per second and the ratios.
Finally it compares rixhex's peak resident set on a 100 MB stream with its
peak on empty input.

    python3 bench/throughput.py [build/bench] [--numerals N] [--runs R]
"""
import argparse
import fcntl
import os
import random
import struct
import subprocess
import sys
import tempfile
import termios
import time

PYTHON_FILTER = r"""
import sys
out = []
for tok in sys.stdin.buffer.read().split():
    try:
        out.append(" " + float(tok).hex())
    except ValueError:
        out.append(" 0x0.0p+0")
sys.stdout.write("\n".join(out) + "\n")
"""


def numerals(count, seed):
    rnd = random.Random(seed)
    specials = ["inf", "-inf", "nan", "-0", "0", "Infinity"]
    rejected = ["1x", "abc", "1e", "--1", "0x", "1,5", "nan(1.2)"]
    shorts = ["0.1", "3.14", "-2.5", "42", "1e5", "0.001", "7.25", "-0.5", "100", "2.71828", "1.5e-3"]
    out = []
    for _ in range(count):
        pick = rnd.random()
        if pick < 0.30:
            out.append(rnd.choice(shorts) if rnd.random() < 0.5 else "%.*g" % (rnd.randint(1, 6), rnd.uniform(-1000, 1000)))
        elif pick < 0.60:
            bits = rnd.getrandbits(64)
            value = struct.unpack("<d", struct.pack("<Q", bits))[0]
            out.append("%.17g" % value)
        elif pick < 0.75:
            out.append(str(rnd.randint(-10**12, 10**12)))
        elif pick < 0.85:
            out.append(float.hex(rnd.uniform(-1e6, 1e6)))
        elif pick < 0.90:
            out.append("%.17g" % (rnd.uniform(1, 10) * 10.0 ** rnd.randint(-323, -308)))
        elif pick < 0.95:
            out.append(rnd.choice(specials))
        else:
            out.append(rnd.choice(rejected))
    lines = []
    for i in range(0, len(out), 8):
        lines.append(" ".join(out[i:i + 8]))
    return ("\n".join(lines) + "\n").encode()


def run(command, input_path, output_path):
    """Wall time of one run and the child's peak RSS in KiB."""
    with open(input_path, "rb") as stdin, open(output_path, "wb") as stdout:
        start = time.perf_counter()
        child = subprocess.Popen(command, stdin=stdin, stdout=stdout)
        _, status, usage = os.wait4(child.pid, 0)
        elapsed = time.perf_counter() - start
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("%s failed" % " ".join(command))
    return elapsed, usage.ru_maxrss


def best(command, input_path, output_path, runs):
    return min(run(command, input_path, output_path)[0] for _ in range(runs))


def peak_rss(command, data, times):
    """The child's peak resident set (VmHWM, KiB) once it has read data
    times over and sleeps waiting for more. (The rusage of a child counts
    the parent's memory too, so /proc is read instead.)"""
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    for _ in range(times):
        child.stdin.write(data)
    child.stdin.flush()
    calm = 0
    while calm < 3:
        queued = struct.unpack("i", fcntl.ioctl(child.stdin.fileno(), termios.FIONREAD, b"\0\0\0\0"))[0]
        with open("/proc/%d/stat" % child.pid) as f:
            state = f.read().rsplit(")", 1)[1].split()[0]
        calm = calm + 1 if queued == 0 and state == "S" else 0
        time.sleep(0.02)
    with open("/proc/%d/status" % child.pid) as f:
        peak = next(int(line.split()[1]) for line in f if line.startswith("VmHWM:"))
    child.stdin.close()
    child.wait()
    return peak


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/bench")
    parser.add_argument("--numerals", type=int, default=2_000_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    rixhex = os.path.join(args.build, "cli", "rixhex")
    plain = os.path.join(args.build, "bench", "plain_filter")
    straight = os.path.join(args.build, "bench", "straight_filter")
    for program in (rixhex, plain, straight):
        if not os.access(program, os.X_OK):
            sys.exit("%s is missing: cmake --preset bench && cmake --build --preset bench" % program)

    work = tempfile.mkdtemp(prefix="rixhex-bench-")
    data = numerals(args.numerals, 1)
    input_path = os.path.join(work, "input")
    with open(input_path, "wb") as f:
        f.write(data)
    python_path = os.path.join(work, "filter.py")
    with open(python_path, "w") as f:
        f.write(PYTHON_FILTER)
    print("%d numerals, %.1f MB, best of %d runs" % (args.numerals, len(data) / 1e6, args.runs))
    print("%-5s %14s %14s %14s %9s %9s %s" % ("mode", "rixhex tok/s", "plain tok/s", "python tok/s",
                                              "vs plain", "vs python", "output"))
    for mode in "SDX":
        outputs = {name: os.path.join(work, name + mode) for name in ("rixhex", "plain", "straight", "python")}
        t_rix = best([rixhex, mode], input_path, outputs["rixhex"], args.runs)
        t_plain = best([plain, mode], input_path, outputs["plain"], args.runs)
        run([straight, mode], input_path, outputs["straight"])
        t_python = best([sys.executable, python_path], input_path, outputs["python"], args.runs) if mode == "D" else None
        with open(outputs["rixhex"], "rb") as a, open(outputs["straight"], "rb") as b:
            rix_lines, straight_lines = a.read().split(b"\n"), b.read().split(b"\n")
        with open(outputs["plain"], "rb") as c:
            plain_lines = c.read().split(b"\n")
        identical = rix_lines == straight_lines
        differ = sum(1 for x, y in zip(rix_lines, plain_lines) if x != y) + abs(len(rix_lines) - len(plain_lines))
        rate = lambda t: args.numerals / t
        print("%-5s %14.0f %14.0f %14s %8.2fx %9s %s" % (
            mode, rate(t_rix), rate(t_plain), "%.0f" % rate(t_python) if t_python else "-",
            t_plain / t_rix, "%.2fx" % (t_python / t_rix) if t_python else "-",
            ("identical to the straightforward route" if identical else "DIFFERS from the straightforward route")
            + ", %d lines differ from the plain filter" % differ))
        if not identical:
            sys.exit(1)
    times = int(100e6 / len(data)) + 1
    empty = peak_rss([rixhex, "D"], b"", 0)
    stream = peak_rss([rixhex, "D"], data, times)
    print("peak RSS of rixhex D: %d KiB on empty input, %d KiB after a %.0f MB stream (%+d KiB)" % (
        empty, stream, len(data) * times / 1e6, stream - empty))


if __name__ == "__main__":
    main()
