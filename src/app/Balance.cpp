#include "app/Balance.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <string_view>
#include <thread>
#include <vector>

#include "combat/SpecialShotLoadout.h"
#include "content/data/ContentFile.h"

extern char** environ;

namespace cf {
namespace {

namespace fs = std::filesystem;

/// One level line of one run, as the bot printed it.
struct LevelResult {
    // Serves as the random seed too, so a row can be replayed from its run number.
    int run = 0;
    int number = 0;
    std::string level;
    bool won = false;
    // Holds whatever name=value words the line carried; whether they suffice is decided by
    // HasAllColumns, not by the parser.
    std::map<std::string, double, std::less<>> values;
};

const char* const kColumns[] = {"seconds",    "taps",        "offers",     "turrets",
                                "firstOffer", "turretShare", "touchShare", "pieceShare",
                                "stars",      "earned",      "spent",      "cash",
                                "gemsEarned", "gemsSpent",   "gems"};

/// Names of the levels of the list whose files place pieces.
std::set<std::string, std::less<>> LevelsWithPieces(const nlohmann::json& game) {
    std::set<std::string, std::less<>> names;
    std::vector<std::string> files;
    if (auto tutorial = game.find("tutorial"); tutorial != game.end() && tutorial->is_string()) {
        files.push_back(tutorial->get<std::string>());
    }
    for (const nlohmann::json& file : game.at("levels")) {
        if (file.is_string()) {
            files.push_back(file.get<std::string>());
        }
    }
    for (const std::string& file : files) {
        std::string ignored;
        auto level = ReadJsonFile(ContentDirectory() + "/" + file, ignored);
        if (level && level->is_object() && level->contains("pieces") &&
            level->at("pieces").is_array() && !level->at("pieces").empty() &&
            level->contains("name") && level->at("name").is_string()) {
            names.insert(level->at("name").get<std::string>());
        }
    }
    return names;
}

struct LevelList {
    /// Tutorial and list, as one pass from the boot plays them; 0 when unreadable.
    int count = 0;
    bool tutorial = false;
    std::set<std::string, std::less<>> withPieces;
};

LevelList ReadLevelList(std::string& error) {
    const std::string path = ContentDirectory() + "/game.json";
    auto game = ReadJsonFile(path, error);
    if (!game) {
        return {};
    }
    auto levels = game->find("levels");
    if (levels == game->end() || !levels->is_array() || levels->empty()) {
        error = path + ": levels: must list the level files in play order";
        return {};
    }
    LevelList list;
    list.tutorial = game->contains("tutorial");
    list.count = static_cast<int>(levels->size()) + (list.tutorial ? 1 : 0);
    list.withPieces = LevelsWithPieces(*game);
    return list;
}

// Reads a line such as "level 3 meadow won seconds=41.5 taps=20" into number 3, name "meadow", won
// true and two values. Lines of another shape, such as the closing hash line, give nullopt. Words
// split at white space, so a level name must be a single word.
std::optional<LevelResult> ParseLevelLine(const std::string& line, int run) {
    std::istringstream words(line);
    std::string word;
    std::string state;
    LevelResult result;
    result.run = run;
    if (!(words >> word) || word != "level" || !(words >> result.number >> result.level >> state)) {
        return std::nullopt;
    }
    result.won = state == "won";
    while (words >> word) {
        // Splits at the first equals sign and skips words without one; atof turns text that is not
        // a number into 0 rather than failing.
        const std::size_t eq = word.find('=');
        if (eq != std::string::npos) {
            result.values[word.substr(0, eq)] = std::atof(word.c_str() + eq + 1);
        }
    }
    return result;
}

/// Runs `argv` with its standard output into a pipe that `onLine` reads line by line and its
/// standard error into `errorLog`; the exit status, or -1 when it could not start.
template <typename OnLine>
int RunChild(const std::vector<std::string>& argv, const std::string& errorLog, OnLine onLine) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added, so the write end is copied onto
    // standard output before both original pipe descriptors are closed.
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorLog.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // The pointers borrow the strings in `argv`, which outlive the spawn call, and the list must
    // end with a null pointer.
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    pid_t pid = 0;
    // The p variant searches PATH when the name has no slash, which lets "python3" be started by
    // its bare name.
    const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop its own write end, or the read loop would never see end of file after
    // the child exits.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        return -1;
    }
    // Output is drained before waitpid, since a child blocked on a full pipe would never exit. On
    // success fclose also closes the descriptor, so only the failing branch closes it directly.
    if (FILE* in = fdopen(pipeEnds[0], "r")) {
        char* buffer = nullptr;
        std::size_t capacity = 0;
        ssize_t length = 0;
        // getline grows and reuses one buffer, freed once after the loop. The newline is cut off
        // when present, so a last line without one arrives whole.
        while ((length = getline(&buffer, &capacity, in)) > 0) {
            onLine(std::string(
                buffer, static_cast<std::size_t>(length) - (buffer[length - 1] == '\n' ? 1 : 0)));
        }
        std::free(buffer);
        std::fclose(in);
    } else {
        close(pipeEnds[0]);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    // A child ended by a signal has no exit status and is reported as -1, like one that did not
    // start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Has no lock of its own: callers on several threads must hold a shared mutex around Step. The
// total must be positive, because it is a divisor, and Step must not be called more often than
// that total, or the count of dots would turn negative.
class ProgressBar {
public:
    explicit ProgressBar(int total) : total_(total), terminal_(isatty(STDERR_FILENO) != 0) {}

    void Step() {
        ++done_;
        constexpr int kWidth = 40;
        // Integer division rounds down: 13 of 26 levels gives 13 * 40 / 26 = 20 filled cells, and
        // the bar is full only at the last step.
        const int filled = done_ * kWidth / total_;
        if (terminal_) {
            std::cerr << "\r[" << std::string(static_cast<std::size_t>(filled), '#')
                      << std::string(static_cast<std::size_t>(kWidth - filled), '.') << "] "
                      << done_ << "/" << total_ << " levels" << std::flush;
            if (done_ == total_) {
                std::cerr << "\n";
            }
        } else if (done_ * 10 / total_ != (done_ - 1) * 10 / total_) {
            // Logs and pipes get a line at every tenth instead of a redrawn bar.
            std::cerr << "balance: " << done_ << "/" << total_ << " levels\n";
        }
    }

private:
    int total_;
    int done_ = 0;
    bool terminal_;
};

// Takes a copy so that sorting leaves the caller's order alone. An even count averages the middle
// pair: 3, 1, 2, 10 sorts to 1, 2, 3, 10 and gives 2.5. Empty input gives 0, so callers test for
// emptiness where 0 would mislead.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0.0 : (n % 2 == 1 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]));
}

std::string Fixed(double v, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

/// "median (min–max)" of one value over the runs that won.
std::string Spread(const std::vector<const LevelResult*>& runs, const char* key, int digits) {
    std::vector<double> v;
    for (const LevelResult* r : runs) {
        v.push_back(r->values.at(key));
    }
    if (v.empty()) {
        return "-";
    }
    const auto [lo, hi] = std::minmax_element(v.begin(), v.end());
    return Fixed(Median(v), digits) + " (" + Fixed(*lo, digits) + "–" + Fixed(*hi, digits) + ")";
}

// Values are fractions, so a median of 0.456 is shown as "46%".
std::string Percent(const std::vector<const LevelResult*>& runs, const char* key) {
    std::vector<double> v;
    for (const LevelResult* r : runs) {
        v.push_back(r->values.at(key));
    }
    return v.empty() ? "-" : Fixed(100.0 * Median(v), 0) + "%";
}

// Guards the writers below: they use at(), which throws on a missing key.
bool HasAllColumns(const LevelResult& r) {
    return std::all_of(std::begin(kColumns), std::end(kColumns),
                       [&r](const char* key) { return r.values.count(key) != 0; });
}

void WriteCsv(const fs::path& path, const std::vector<LevelResult>& results) {
    std::ofstream out(path);
    out << "run,seed,number,level,won";
    for (const char* key : kColumns) {
        out << ',' << key;
    }
    out << '\n';
    for (const LevelResult& r : results) {
        // The run number is written twice, for the run and seed columns, because each run is
        // seeded with its own number.
        out << r.run << ',' << r.run << ',' << r.number << ',' << r.level << ',' << (r.won ? 1 : 0);
        for (const char* key : kColumns) {
            out << ',' << r.values.at(key);
        }
        out << '\n';
    }
}

double MedianOf(const std::vector<const LevelResult*>& runs, const char* key) {
    std::vector<double> v;
    for (const LevelResult* r : runs) {
        v.push_back(r->values.at(key));
    }
    return Median(v);
}

/// The goals of the list's tuning that one level misses, one line each.
void CheckGoals(const LevelList& list, int number, const std::string& name,
                const std::map<int, std::vector<const LevelResult*>>& byNumber,
                std::vector<std::string>& notes) {
    const std::vector<const LevelResult*>& won = byNumber.at(number);
    if (won.empty()) {
        return;
    }
    if (list.withPieces.count(name) != 0 && MedianOf(won, "pieceShare") < 0.03) {
        notes.push_back(name + ": its pieces paint under 3% of the cubes");
    }
    if (number > list.count - 6 && MedianOf(won, "turretShare") < 0.40) {
        notes.push_back(name + ": turrets paint under 40% on one of the last six levels");
    }
    const bool tutorial = list.tutorial && number == 1;
    if (LevelOffersSpecialShot(number, tutorial)) {
        std::vector<double> around;
        for (const int n : {number - 1, number + 1}) {
            if (auto it = byNumber.find(n); it != byNumber.end() && !it->second.empty()) {
                around.push_back(MedianOf(it->second, "seconds"));
            }
        }
        double mean = 0.0;
        for (const double t : around) {
            mean += t / static_cast<double>(around.size());
        }
        if (!around.empty() && MedianOf(won, "seconds") < 0.75 * mean) {
            notes.push_back(name + ": a special-shot level won in under 0.75 × its neighbours' " +
                            "mean time (" + Fixed(mean, 1) + " s)");
        }
    }
}

/// The economy of the runs that bought what they could: per level what was earned, spent and
/// held after it, and over the list the share of the earnings spent; the goal's note when
/// that share is under half.
void WriteEconomy(std::ostream& out, const std::vector<LevelResult>& economy,
                  std::vector<std::string>& notes) {
    std::map<int, std::vector<const LevelResult*>> byNumber;
    std::map<int, std::string> names;
    std::map<int, std::pair<double, double>> totals;
    for (const LevelResult& r : economy) {
        names[r.number] = r.level;
        byNumber[r.number].push_back(&r);
        totals[r.run].first += r.values.at("earned");
        totals[r.run].second += r.values.at("spent");
    }
    out << "\n## Economy\n\n"
        << "The same seeds played again by a bot that, on each pre-game screen, buys every boost "
        << "that applies and that it can afford, cash boosts at their stage's price and the gem "
        << "boost with gems. Per level the median over the runs of the cash the win paid (as the "
        << "bot takes it, × 1), the cash spent on boosts and the cash held after the level, and "
        << "the same for gems. The goal: over the campaign a player who buys what they can "
        << "afford spends at least half of what they earn.\n\n"
        << "| # | level | earned | spent | cash after | gems earned | gems spent | gems after |\n"
        << "|---|---|---|---|---|---|---|---|\n";
    for (const auto& [number, name] : names) {
        const std::vector<const LevelResult*>& runs = byNumber[number];
        out << "| " << number << " | " << name;
        for (const char* key : {"earned", "spent", "cash", "gemsEarned", "gemsSpent", "gems"}) {
            out << " | " << Fixed(MedianOf(runs, key), 0);
        }
        out << " |\n";
    }
    std::vector<double> earned;
    std::vector<double> spent;
    std::vector<double> shares;
    for (const auto& [run, total] : totals) {
        earned.push_back(total.first);
        spent.push_back(total.second);
        shares.push_back(total.first > 0.0 ? total.second / total.first : 0.0);
    }
    if (shares.empty()) {
        out << "\nNo run of the buying bot finished a level.\n";
        return;
    }
    const double share = Median(shares);
    out << "\nOver the list the buying bot earned " << Fixed(Median(earned), 0)
        << " cash and spent " << Fixed(Median(spent), 0) << " (medians of the runs): it spent "
        << Fixed(100.0 * share, 0) << "% of its earnings, "
        << (share >= 0.5 ? "at least half, as the goal asks" : "under the half the goal asks")
        << ".\n";
    if (share < 0.5) {
        notes.push_back("Economy: a bot buying what it can afford spends only " +
                        Fixed(100.0 * share, 0) + "% of what it earns (the goal: at least half)");
    }
}

void WriteMarkdown(const fs::path& path, const std::vector<LevelResult>& results,
                   const std::vector<LevelResult>& economy, const BalanceOptions& options,
                   const LevelList& list) {
    std::map<int, std::vector<const LevelResult*>> byNumber;
    std::map<int, int> tries;
    std::map<int, std::string> names;
    for (const LevelResult& r : results) {
        ++tries[r.number];
        names[r.number] = r.level;
        if (r.won) {
            byNumber[r.number].push_back(&r);
        }
    }
    std::ofstream out(path);
    out << "# Balance of the level list\n\n"
        << "The autoplay bot played the whole list from the boot " << options.runs
        << " times (seeds 1 to " << options.runs << "), written by `chromafield balance --runs "
        << options.runs << "`. Times are seconds of game time; each cell gives the median over "
        << "the runs won and, in brackets, the range. Shares are of the cubes turrets, touches "
        << "and pieces painted (the start area and the victory wave left out).\n\n"
        << "| # | level | won | time to win | taps | offers | first offer | turrets | touches "
           "| pieces | stars |\n"
        << "|---|---|---|---|---|---|---|---|---|---|---|\n";
    std::vector<std::string> notes;
    for (const auto& [number, name] : names) {
        const std::vector<const LevelResult*>& won = byNumber[number];
        out << "| " << number << " | " << name << " | " << won.size() << "/" << tries[number]
            << " | " << Spread(won, "seconds", 1) << " | " << Spread(won, "taps", 0) << " | "
            << Spread(won, "offers", 0) << " | " << Spread(won, "firstOffer", 1) << " | "
            << Percent(won, "turretShare") << " | " << Percent(won, "touchShare") << " | "
            << Percent(won, "pieceShare") << " | " << Spread(won, "stars", 0) << " |\n";
        std::vector<double> seconds;
        std::vector<double> firstOffer;
        for (const LevelResult* r : won) {
            seconds.push_back(r->values.at("seconds"));
            firstOffer.push_back(r->values.at("firstOffer"));
        }
        if (won.size() != static_cast<std::size_t>(tries[number])) {
            notes.push_back(name + ": not won in every run");
        }
        if (!seconds.empty() && Median(seconds) < 10.0) {
            notes.push_back(name + ": won in under 10 s");
        }
        if (!firstOffer.empty() && (Median(firstOffer) < 0.0 || Median(firstOffer) > 25.0)) {
            notes.push_back(name + ": no upgrade offered by 25 s");
        }
        CheckGoals(list, number, name, byNumber, notes);
    }
    std::ostringstream economyText;
    WriteEconomy(economyText, economy, notes);
    out << economyText.str();
    out << "\n## Checks\n\n";
    if (notes.empty()) {
        out << "Every level was won in every run, none in under 10 s, and each offered its first "
               "upgrade by 25 s. Pieces paint at least 3% of the cubes wherever they stand, "
               "turrets at least 40% on each of the last six levels, and every special-shot "
               "level lasts at least 0.75 × its neighbours' mean time; a bot buying what it can "
               "afford spends at least half of what it earns.\n";
    }
    for (const std::string& note : notes) {
        out << "- " << note << "\n";
    }
    out << "\n## Plots\n\n"
        << "![The human's share of the cubes over time, one line per run](shares.png)\n\n"
        << "![Time to win across the list](time_to_win.png)\n\n"
        << "![The first upgrade offer's time across the list](first_offer.png)\n\n"
        << "![Cash earned, spent and held by the buying bot](economy.png)\n";
}

/// The first python 3 that can import matplotlib: CHROMAFIELD_PYTHON when set, else each
/// python3 along PATH (the first one found may lack it); empty when none can.
std::string FindPlotPython(const fs::path& scratch) {
    std::vector<std::string> candidates;
    if (const char* chosen = std::getenv("CHROMAFIELD_PYTHON"); chosen != nullptr && *chosen) {
        candidates.emplace_back(chosen);
    }
    if (const char* path = std::getenv("PATH")) {
        std::stringstream dirs(path);
        for (std::string dir; std::getline(dirs, dir, ':');) {
            const fs::path python = fs::path(dir.empty() ? "." : dir) / "python3";
            std::error_code ec;
            if (fs::is_regular_file(python, ec) && access(python.c_str(), X_OK) == 0) {
                candidates.push_back(python.string());
            }
        }
    }
    const std::string log = (scratch / "python-probe.log").string();
    for (const std::string& python : candidates) {
        if (RunChild({python, "-c", "import matplotlib"}, log, [](auto&&) {}) == 0) {
            return python;
        }
    }
    return {};
}

}  // namespace

int RunBalance(const BalanceOptions& options, const std::string& self) {
    std::string error;
    const LevelList list = ReadLevelList(error);
    const int levels = list.count;
    if (levels == 0) {
        std::cerr << "chromafield balance: " << error << "\n";
        return 1;
    }
    std::error_code ec;
    fs::create_directories(options.out, ec);
    std::string scratchTemplate =
        (fs::temp_directory_path() / "chromafield-balance-XXXXXX").string();
    if (ec || mkdtemp(scratchTemplate.data()) == nullptr) {
        std::cerr << "chromafield balance: cannot make the folders for " << options.out << "\n";
        return 1;
    }
    const fs::path scratch = scratchTemplate;

    std::mutex mutex;
    std::vector<LevelResult> results;
    std::vector<std::string> failures;
    std::vector<LevelResult> economy;
    // Each seed plays twice: as a player who buys nothing (the tables) and as one who buys
    // every boost they can afford (the economy).
    ProgressBar progress(2 * levels * options.runs);
    std::atomic<int> nextJob{0};
    auto worker = [&]() {
        for (int job = nextJob++; job < 2 * options.runs; job = nextJob++) {
            const int run = job % options.runs + 1;
            const bool buying = job >= options.runs;
            const fs::path dir = scratch / ((buying ? "buy" : "run") + std::to_string(run));
            const std::string log = dir.string() + ".log";
            std::vector<std::string> argv = {self,
                                             "--headless",
                                             "--autoplay",
                                             "--levels",
                                             std::to_string(levels),
                                             "--seed",
                                             std::to_string(run),
                                             "--data-dir",
                                             dir.string(),
                                             "--trace",
                                             dir.string() + ".csv"};
            if (buying) {
                argv.emplace_back("--buy");
            }
            const int code = RunChild(argv, log, [&](const std::string& line) {
                if (std::optional<LevelResult> r = ParseLevelLine(line, run);
                    r && HasAllColumns(*r)) {
                    const std::lock_guard lock(mutex);
                    (buying ? economy : results).push_back(std::move(*r));
                    progress.Step();
                }
            });
            if (code != 0) {
                std::ifstream in(log);
                std::stringstream text;
                text << in.rdbuf();
                const std::lock_guard lock(mutex);
                failures.push_back((buying ? "buying run " : "run ") + std::to_string(run) +
                                   " (seed " + std::to_string(run) + ") exited " +
                                   std::to_string(code) + ": " + text.str());
            }
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < std::min(options.jobs, 2 * options.runs); ++j) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (std::vector<LevelResult>* played : {&results, &economy}) {
        std::sort(played->begin(), played->end(), [](const LevelResult& a, const LevelResult& b) {
            return a.run != b.run ? a.run < b.run : a.number < b.number;
        });
    }

    const fs::path out = options.out;
    WriteCsv(out / "balance.csv", results);
    WriteCsv(out / "economy.csv", economy);
    {
        std::ofstream shares(out / "shares.csv");
        shares << "run,number,level,seconds,share\n";
        for (int run = 1; run <= options.runs; ++run) {
            std::ifstream in(scratch / ("run" + std::to_string(run) + ".csv"));
            for (std::string line; std::getline(in, line);) {
                shares << run << ',' << line << '\n';
            }
        }
    }
    WriteMarkdown(out / "balance.md", results, economy, options, list);

    const std::string python = FindPlotPython(scratch);
    fs::remove_all(scratch, ec);
    for (const std::string& failure : failures) {
        std::cerr << "chromafield balance: " << failure << "\n";
    }
    if (python.empty()) {
        std::cerr << "chromafield balance: no plots: they need a python3 with matplotlib "
                     "(Debian's python3-matplotlib, which scripts/setup.sh installs), and neither "
                     "CHROMAFIELD_PYTHON nor any python3 on PATH has it; the tables are in "
                  << out.string() << "\n";
        return 1;
    }
    const std::string script = std::string(CF_TOOLS_DIR) + "/balance_plots.py";
    if (RunChild({python, script, out.string()}, (out / "plots.log").string(), [](auto&&) {}) !=
        0) {
        std::cerr << "chromafield balance: the plots failed (" << python << "); see "
                  << (out / "plots.log").string() << "\n";
        return 1;
    }
    fs::remove(out / "plots.log", ec);
    std::cerr << "chromafield balance: wrote " << (out / "balance.md").string() << "\n";
    return failures.empty() ? 0 : 1;
}

}  // namespace cf
