#pragma once

#include "cli/Cli.h"

#include <span>

namespace Cli {

// A command receives the arguments that follow its name.
using CommandFn = int (*)(const QStringList &args, Io &io);

struct Command {
    const char *name;  // one word, or two ("dump journal"): a two-word name is chosen first
    const char *usage; // in Italian: the name, then NOME, POSIZIONE, VALORE, FILE, ...
    CommandFn run;
};

// Every command of cantilog-cli, in the order the usage text lists them.
std::span<const Command> commandTable();

} // namespace Cli
