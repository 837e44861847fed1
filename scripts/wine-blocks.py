#!/usr/bin/env python3
"""Counts, per transferred block, the requests the host's thread makes to the Wine server.

Reads the traces of a Wine server started with -d1 (one line per request and one per reply),
given as NAME=FILE, and prints one column per trace. The host's thread is the one that sets the
serial time-outs most often. Its requests are cut into segments at each write to the port (every
WriteFile updates the server's serial state first); a segment that sets the time-out of a block's
acknowledgement (2000 ms) belongs to the transfer: the block's write, the reads of its
acknowledgement, the progress, and the messages processed before the next write.
"""
import collections
import re
import sys

REQUEST = re.compile(r"^([0-9a-f]{4}): (\w+)\((.*)$")
ACK_TIMEOUT = "in_data={00,00,00,00,00,00,00,00,d0,07,00,00,"  # ReadTotalTimeoutConstant 2000
SET_TIMEOUTS = "code=IOCTL_SERIAL_SET_TIMEOUTS"


def requests(path):
    with open(path, errors="replace") as trace:
        for line in trace:
            match = REQUEST.match(line)
            if match and not match.group(3).startswith(") = "):
                yield match.group(1), match.group(2), match.group(3)


def block_counts(path):
    threads = collections.Counter(
        thread for thread, name, rest in requests(path) if name == "ioctl" and SET_TIMEOUTS in rest)
    if not threads:
        sys.exit(f"{path}: no serial time-outs set; not a trace of an upgrade")
    host = threads.most_common(1)[0][0]
    blocks, segment, in_transfer = [], collections.Counter(), False
    for thread, name, rest in requests(path):
        if thread != host:
            continue
        if name == "set_serial_info":
            if in_transfer:
                blocks.append(segment)
            segment, in_transfer = collections.Counter(), False
        segment[name] += 1
        if name == "ioctl" and SET_TIMEOUTS in rest and ACK_TIMEOUT in rest:
            in_transfer = True
    return blocks


def main():
    columns = []
    for argument in sys.argv[1:]:
        label, _, path = argument.partition("=")
        blocks = block_counts(path)
        total = collections.Counter()
        for block in blocks:
            total.update(block)
        columns.append((label, len(blocks), {name: n / max(1, len(blocks)) for name, n in total.items()}))
    names = sorted({name for _, _, means in columns for name in means},
                   key=lambda name: -max(means.get(name, 0) for _, _, means in columns))
    print("requests to the Wine server per block, host thread (mean over the transfer's blocks)")
    print(f"  {'request':28}" + "".join(f"{label:>12}" for label, _, _ in columns))
    for name in names:
        if max(means.get(name, 0) for _, _, means in columns) < 0.005:
            continue
        print(f"  {name:28}" + "".join(f"{means.get(name, 0):12.2f}" for _, _, means in columns))
    print(f"  {'all':28}" + "".join(f"{sum(means.values()):12.2f}" for _, _, means in columns))
    print(f"  {'blocks':28}" + "".join(f"{count:12d}" for _, count, _ in columns))


if __name__ == "__main__":
    main()
