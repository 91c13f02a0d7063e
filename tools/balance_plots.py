#!/usr/bin/env python3
"""Plots of a balance report: reads DIR/balance.csv and DIR/shares.csv, writes
DIR/shares.png (the human's share of the cubes over time, one panel per level, one line per
run) and DIR/time_to_win.png (the time to win of every level of the list)."""
import csv
import math
import sys
from collections import defaultdict
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_rows(path):
    with open(path, newline="") as f:
        return list(csv.DictReader(f))


def plot_shares(rows, out):
    series = defaultdict(lambda: defaultdict(list))
    names = {}
    for row in rows:
        number = int(row["number"])
        names[number] = row["level"]
        series[number][row["run"]].append((float(row["seconds"]), float(row["share"])))
    numbers = sorted(series)
    columns = 5
    lines = max(1, math.ceil(len(numbers) / columns))
    fig, axes = plt.subplots(lines, columns, figsize=(3.2 * columns, 2.4 * lines),
                             sharey=True, squeeze=False)
    for ax in axes.flat:
        ax.set_visible(False)
    for ax, number in zip(axes.flat, numbers):
        ax.set_visible(True)
        for samples in series[number].values():
            ax.plot([t for t, _ in samples], [s for _, s in samples], linewidth=0.8, alpha=0.7)
        ax.axhline(0.95, color="grey", linewidth=0.6, linestyle="--")
        ax.set_title(f"{number}. {names[number]}", fontsize=9)
        ax.set_ylim(0, 1)
        ax.tick_params(labelsize=7)
    fig.supxlabel("seconds of play")
    fig.supylabel("share of the cubes")
    fig.tight_layout()
    fig.savefig(out / "shares.png", dpi=90)
    plt.close(fig)


def plot_time_to_win(rows, out):
    seconds = defaultdict(list)
    names = {}
    for row in rows:
        if row["won"] != "1":
            continue
        number = int(row["number"])
        names[number] = row["level"]
        seconds[number].append(float(row["seconds"]))
    numbers = sorted(seconds)
    fig, ax = plt.subplots(figsize=(max(6, 0.45 * len(numbers) + 2), 4))
    ax.boxplot([seconds[n] for n in numbers], labels=[names[n] for n in numbers])
    ax.axhspan(60, 90, color="green", alpha=0.08, label="aim for the last levels")
    ax.axhline(10, color="red", linewidth=0.6, linestyle="--", label="too quick")
    ax.set_ylabel("seconds to win")
    ax.tick_params(axis="x", labelrotation=60, labelsize=8)
    ax.legend(fontsize=8, loc="upper left")
    fig.tight_layout()
    fig.savefig(out / "time_to_win.png", dpi=90)
    plt.close(fig)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: balance_plots.py DIR")
    out = Path(sys.argv[1])
    plot_shares(read_rows(out / "shares.csv"), out)
    plot_time_to_win(read_rows(out / "balance.csv"), out)


if __name__ == "__main__":
    main()
