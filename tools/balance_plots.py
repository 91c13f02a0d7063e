#!/usr/bin/env python3
"""Plots of a balance report: reads DIR/balance.csv and DIR/shares.csv, writes
DIR/shares.png (the human's share of the cubes over time, one panel per level on one time
scale, one line per run), DIR/time_to_win.png (the time to win of every level of the list) and
DIR/first_offer.png (when each level offered its first upgrade) and, from DIR/economy.csv,
DIR/economy.png (cash earned, spent and held per level by the bot that buys boosts)."""
import csv
import math
import statistics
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
                             sharex=True, sharey=True, squeeze=False)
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


def per_level(rows, key):
    """The values of `key` in the runs that won, by level number, and the levels' names."""
    values = defaultdict(list)
    names = {}
    for row in rows:
        if row["won"] != "1":
            continue
        number = int(row["number"])
        names[number] = row["level"]
        values[number].append(float(row[key]))
    return values, names


def box_plot(rows, key, ylabel, out_name, marks, out):
    values, names = per_level(rows, key)
    numbers = sorted(values)
    fig, ax = plt.subplots(figsize=(max(6, 0.45 * len(numbers) + 2), 4))
    ax.boxplot([values[n] for n in numbers], labels=[names[n] for n in numbers])
    for mark in marks:
        mark(ax)
    ax.set_ylabel(ylabel)
    ax.tick_params(axis="x", labelrotation=60, labelsize=8)
    ax.legend(fontsize=8, loc="upper left")
    fig.tight_layout()
    fig.savefig(out / out_name, dpi=90)
    plt.close(fig)


def plot_time_to_win(rows, out):
    box_plot(rows, "seconds", "seconds to win", "time_to_win.png",
             [lambda ax: ax.axhspan(60, 90, color="green", alpha=0.08,
                                    label="aim for the last levels"),
              lambda ax: ax.axhline(10, color="red", linewidth=0.6, linestyle="--",
                                    label="too quick")], out)


def plot_first_offer(rows, out):
    box_plot(rows, "firstOffer", "seconds to the first upgrade offer", "first_offer.png",
             [lambda ax: ax.axhline(25, color="red", linewidth=0.6, linestyle="--",
                                    label="latest first offer")], out)


def plot_economy(rows, out):
    values = defaultdict(lambda: defaultdict(list))
    names = {}
    for row in rows:
        number = int(row["number"])
        names[number] = row["level"]
        for key in ("earned", "spent", "cash"):
            values[number][key].append(float(row[key]))
    numbers = sorted(values)
    median = lambda n, key: statistics.median(values[n][key])  # noqa: E731
    fig, ax = plt.subplots(figsize=(max(6, 0.45 * len(numbers) + 2), 4))
    x = range(len(numbers))
    ax.bar([i - 0.2 for i in x], [median(n, "earned") for n in numbers], width=0.4,
           label="earned")
    ax.bar([i + 0.2 for i in x], [median(n, "spent") for n in numbers], width=0.4,
           label="spent on boosts")
    ax.plot(list(x), [median(n, "cash") for n in numbers], color="black", marker=".",
            label="held after the level")
    ax.set_xticks(list(x), [names[n] for n in numbers])
    ax.set_ylabel("cash (medians of the runs)")
    ax.tick_params(axis="x", labelrotation=60, labelsize=8)
    ax.legend(fontsize=8, loc="upper left")
    fig.tight_layout()
    fig.savefig(out / "economy.png", dpi=90)
    plt.close(fig)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: balance_plots.py DIR")
    out = Path(sys.argv[1])
    plot_shares(read_rows(out / "shares.csv"), out)
    results = read_rows(out / "balance.csv")
    plot_time_to_win(results, out)
    plot_first_offer(results, out)
    economy = out / "economy.csv"
    if economy.exists():
        plot_economy(read_rows(economy), out)


if __name__ == "__main__":
    main()
