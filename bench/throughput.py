#!/usr/bin/env python3
"""rixhex throughput in each mode, beside a plain C filter and a filter built
on fast_float (modes S and D).

Generates 2 million numerals (a fixed mix of short decimals, full 17-digit
values, integers, hexadecimal floats, subnormals, specials and rejected
tokens), times each program over the same input (the median of several
runs, the programs taking turns), after checking that rixhex's output is
byte-identical to the straightforward route (the library's parsers, then
printf) and the fast_float filter's to rixhex's (a filter whose lines differ
is not timed), then prints tokens per second and the ratios. It then feeds
rixhex D streams of 10 MB, 100 MB and 1 GB, to show its time per byte stays
the same, and compares its peak resident set after a 100 MB stream with its
peak on empty input. Its temporary files go when it ends.

    python3 bench/throughput.py [build/bench] [--numerals N] [--runs R]
"""
import argparse
import fcntl
import os
import random
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import time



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
    """Wall time of one run."""
    with open(input_path, "rb") as stdin, open(output_path, "wb") as stdout:
        start = time.perf_counter()
        status = subprocess.run(command, stdin=stdin, stdout=stdout).returncode
        elapsed = time.perf_counter() - start
    if status != 0:
        sys.exit("%s failed" % " ".join(command))
    return elapsed


def medians(commands, input_path, output_paths, runs):
    """Median wall time of each command over runs rounds, the commands
    taking turns within each round, so that a slower spell of the machine
    falls on all of them alike."""
    times = [[] for _ in commands]
    for _ in range(runs):
        for i, command in enumerate(commands):
            times[i].append(run(command, input_path, output_paths[i]))
    return [statistics.median(t) for t in times]


def streamed(command, chunk, total):
    """Wall time of command reading total bytes (chunk repeated) from a pipe."""
    child = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL)
    start = time.perf_counter()
    sent = 0
    for _ in range(max(1, round(total / len(chunk)))):
        child.stdin.write(chunk)
        sent += len(chunk)
    child.stdin.close()
    child.wait()
    return time.perf_counter() - start, sent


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


def differing_lines(path_a, path_b):
    with open(path_a, "rb") as a, open(path_b, "rb") as b:
        lines_a, lines_b = a.read().split(b"\n"), b.read().split(b"\n")
    return sum(1 for x, y in zip(lines_a, lines_b) if x != y) + abs(len(lines_a) - len(lines_b))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build/bench")
    parser.add_argument("--numerals", type=int, default=2_000_000)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    rixhex = os.path.join(args.build, "cli", "rixhex")
    plain = os.path.join(args.build, "bench", "plain_filter")
    straight = os.path.join(args.build, "bench", "straight_filter")
    fast = os.path.join(args.build, "bench", "fast_float_filter")
    for program in (rixhex, plain, straight, fast):
        if not os.access(program, os.X_OK):
            sys.exit("%s is missing: cmake --preset bench && cmake --build --preset bench" % program)

    with tempfile.TemporaryDirectory(prefix="rixhex-bench-") as work:
        data = numerals(args.numerals, 1)
        input_path = os.path.join(work, "input")
        with open(input_path, "wb") as f:
            f.write(data)
        print("%d numerals, %.1f MB, medians of %d interleaved runs; tokens per second, and rixhex's speed "
              "over each (a ratio of medians)" % (args.numerals, len(data) / 1e6, args.runs))
        print("%-5s %12s %12s %8s %12s %8s" % ("mode", "rixhex", "plain C", "ratio", "fast_float", "ratio"))
        rate = lambda t: args.numerals / t
        notes = []
        for mode in "SDX":
            out = lambda name: os.path.join(work, name + mode)
            # Each side's output is checked before it is timed: rixhex's must
            # be the straightforward route's byte for byte, the fast_float
            # filter's rixhex's (else it is not timed); the plain C filter is
            # the C library itself, and its differences are counted.
            run([rixhex, mode], input_path, out("rixhex"))
            run([straight, mode], input_path, out("straight"))
            if differing_lines(out("rixhex"), out("straight")) != 0:
                sys.exit("%s: rixhex's output DIFFERS from the straightforward route on %d lines" % (
                    mode, differing_lines(out("rixhex"), out("straight"))))
            sides = [("rixhex", [rixhex, mode]), ("plain", [plain, mode])]
            if mode in "SD":
                run([fast, mode], input_path, out("fast"))
                differ = differing_lines(out("rixhex"), out("fast"))
                if differ == 0:
                    sides.append(("fast", [fast, mode]))
                else:
                    notes.append("%s: the fast_float filter is not timed: %d lines differ from rixhex's" % (mode, differ))
            t = dict(zip((name for name, _ in sides),
                         medians([c for _, c in sides], input_path, [out(name) for name, _ in sides], args.runs)))
            columns = ["%12.0f" % rate(t["rixhex"]), "%12.0f" % rate(t["plain"]), "%7.2fx" % (t["plain"] / t["rixhex"])]
            if "fast" in t:
                columns += ["%12.0f" % rate(t["fast"]), "%7.2fx" % (t["fast"] / t["rixhex"])]
            else:
                columns += ["%12s" % "-", "%8s" % "-"]
            print("%-5s %s" % (mode, " ".join(columns)))
            notes.append("%s: output identical to the straightforward route%s; %d lines differ from the plain filter" % (
                mode, " and to the fast_float filter's" if "fast" in t else "",
                differing_lines(out("rixhex"), out("plain"))))
            for name in ("rixhex", "plain", "straight", "fast"):
                if os.path.exists(out(name)):
                    os.remove(out(name))
        for note in notes:
            print(note)

        chunk = data[:10_000_000]
        chunk = chunk[:chunk.rfind(b"\n") + 1]
        print("rixhex D on a stream of the same numerals:")
        for total in (10_000_000, 100_000_000, 1_000_000_000):
            elapsed, sent = streamed([rixhex, "D"], chunk, total)
            print("  %5.0f MB in %6.2f s: %5.1f ns per byte" % (sent / 1e6, elapsed, elapsed * 1e9 / sent))
        times = int(100e6 / len(data)) + 1
        empty = peak_rss([rixhex, "D"], b"", 0)
        stream = peak_rss([rixhex, "D"], data, times)
        print("peak RSS of rixhex D: %d KiB on empty input, %d KiB after a %.0f MB stream (%+d KiB)" % (
            empty, stream, len(data) * times / 1e6, stream - empty))


if __name__ == "__main__":
    main()
