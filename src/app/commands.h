// The batch commands that need no display, one runner each, and their table.
#pragma once

#include "app/cli.h"

#include <span>

namespace ximo::cli {

int runData(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runEval(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runLesson(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runIntegrate(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runNewton(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPoints(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runParam(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runPolar(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runRegress(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runSeq(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runSeries(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runStats(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runTable(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int runTangent(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

/// Every batch command that needs no display. The program adds the ones that paint with
/// Qt through dispatch's extra table.
std::span<const Command> batchCommands();

} // namespace ximo::cli
