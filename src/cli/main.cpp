// The command line: parses the arguments and runs one command. This is the only file that
// includes the argument parser, which is slow to compile.
#include <algorithm>
#include <charconv>
#include <csignal>
#include <iostream>
#include <optional>
#include <sstream>

#include <CLI/CLI.hpp>

#include "app/LibraryRun.h"
#include "cli/CliCommands.h"
#include "cli/StandardSink.h"
#include "common/AppEnvironment.h"
#include "common/Cores.h"

namespace {

using namespace ps::cli;

// --format with the formats the command's options declare, the first its default.
template <typename TOptions, typename TFormat>
void AddFormatOption(CLI::App& command, TFormat& format, const std::string& description) {
  // Both lists grow in one pass over the choices. For text and json, names becomes "text|json" and
  // error "--format must be text or json"; a third choice would put ", " before the second and "
  // or " before the last.
  std::string names, error = "--format must be ";
  const auto& choices = TOptions::kFormats;
  for (size_t i = 0; i < choices.size(); ++i) {
    names += (i > 0 ? "|" : "") + std::string(choices[i].Name);
    error += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + std::string(choices[i].Name);
  }
  // The callback runs inside app.parse, long after this function has returned. So format is held
  // by reference and must outlive the parse, while error, a local, is copied into the lambda.
  // Without --format the callback does not run and format keeps the value it had.
  command
      .add_option_function<std::string>(
          "--format",
          [&format, error](const std::string& given) {
            for (const auto& choice : TOptions::kFormats)
              if (given == choice.Name) {
                format = choice.Format;
                return;
              }
            // A ValidationError is a ParseError, so it ends the parse and reaches the catch in
            // main. Built from the message alone, it shows the text as it stands, with no option
            // name put before it.
            throw CLI::ValidationError(error);
          },
          description)
      ->option_text(names);
}

// For commands whose format is a plain choice of report. TOptions goes on explicitly because
// kFormats belongs to the options type and cannot be deduced from the format.
template <typename TOptions>
void AddFormatOption(CLI::App& command, TOptions& options) {
  AddFormatOption<TOptions>(command, options.Format, "text (the default) or json");
}

// -o: where a command writes; - for standard output, never empty.
void AddOutputOption(CLI::App& command, std::string& output, const std::string& what, const std::string& name,
                     const std::string& description) {
  // An empty name is refused because an empty string already has a meaning further on:
  // RunHtmlCommand takes it as "no -o given" and puts its default there. The message is built now
  // and kept in the lambda, as name may be a temporary of the caller.
  command
      .add_option_function<std::string>(
          "-o,--output",
          [&output, error = "-o needs " + name + " (- for standard output)"](const std::string& file) {
            if (file.empty()) throw CLI::ValidationError(error);
            output = file;
          },
          description)
      ->option_text(what);
}

// Files decoded at once over a library; by default one per core the process may use.
void AddJobsOption(CLI::App& command, int& jobs) {
  // Set before the option is added, since the help text below prints this number as the default.
  // It is also the value that stays when -j is not given.
  jobs = std::min(ps::AvailableCores(), ps::TLibraryRun::kMaxJobs);
  // Static, so that the lambda can use it without a capture and still finds it when the parse
  // runs.
  static const std::string kRange = "--jobs must be a number from 1 to " + std::to_string(ps::TLibraryRun::kMaxJobs);
  command
      .add_option_function<std::string>(
          "-j,--jobs",
          [&jobs](const std::string& text) {
            // from_chars takes neither leading spaces nor a plus sign. "8x" stops before the end
            // of the text, "" gives an error, a number too large for int gives one too, and "0" or
            // "-1" fails the lower bound. jobs is assigned after all these tests, so a refused
            // text leaves it alone.
            int number = 0;
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
            if (error != std::errc() || end != text.data() + text.size() || number < 1 ||
                number > ps::TLibraryRun::kMaxJobs)
              throw CLI::ValidationError(kRange);
            jobs = number;
          },
          "Files of a library worked on at once, each on a thread (default: the cores the program may use, here " +
              std::to_string(jobs) + ")")
      ->option_text("N");
}

// The pattern of the commands below: the options write straight into a structure owned by main,
// and the callback runs the command on it and stores the exit status. The lambda keeps pointers to
// the objects of main, not to the parameters of this function, so they stay valid until the parse.
void AddDumpCommand(CLI::App& app, ps::TDumpOptions& dump, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("dump", "Print the reports of patch and performance files");
  command->add_flag("--binary", dump.Binary, "Add the raw bits and header of every chunk (text)");
  command->add_flag("--knowledge", dump.Knowledge, "Add what the knowledge files say of every module (text)");
  command->add_flag("--slots", dump.Slots, "Report a performance file slot by slot (text; JSON always does)");
  command->add_flag("--ignore-crc", dump.IgnoreCrc,
                    "Decode a file whose only fault is its CRC all the same (exit status 1 still)");
  AddFormatOption(*command, dump);
  AddJobsOption(*command, dump.Jobs);
  command
      ->add_option("PATH", dump.Paths,
                   "Files, and folders searched for *.pch2 and *.prf2 files; one file alone prints the info dump")
      ->required();
  // The parser calls this once all the options are stored. An --info-dir that follows the
  // subcommand is therefore already in options when RunCommand asks it for the paths.
  command->callback([d = &dump, o = &options, s = &status] { *s = RunCommand<ps::TDumpCommand>(*d, *o); });
}

void AddStatsCommand(CLI::App& app, ps::TStatsOptions& stats, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("stats", "Summarise a library: file types, failures, module types in use");
  AddFormatOption(*command, stats);
  AddJobsOption(*command, stats.Jobs);
  command->add_option("PATH", stats.Paths, "Files, and folders searched for *.pch2 and *.prf2 files")->required();
  command->callback([st = &stats, o = &options, s = &status] { *s = RunCommand<ps::TStatsCommand>(*st, *o); });
}

void AddSheetCommand(CLI::App& app, ps::TSheetOptions& sheet, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("sheet", "Draw patches: an HTML page per file with its areas, cables and values");
  AddOutputOption(*command, sheet.Output, "FILE|FOLDER", "a file or folder name",
                  "The page of one file (- or none: standard output), or the folder of a library's pages and index.html");
  // The sheet's choices are not text and json, so it calls the general form with its own
  // description.
  AddFormatOption<ps::TSheetOptions>(*command, sheet.Format,
                                     "html (the default): pages; svg: the drawings alone, NAME.VA.svg and NAME.FX.svg");
  AddJobsOption(*command, sheet.Jobs);
  command->add_flag("--ignore-crc", sheet.IgnoreCrc,
                    "Draw a file whose only fault is its CRC all the same (exit status 1 still)");
  command->add_option("PATH", sheet.Paths, "Files, and folders searched for *.pch2 and *.prf2 files")->required();
  command->callback([sh = &sheet, o = &options, s = &status] { *s = RunCommand<ps::TSheetCommand>(*sh, *o); });
}

// An option whose text the command reads later, when the knowledge is there.
void AddText(CLI::App& command, const char* name, std::optional<std::string>& value, const char* description) {
  // The optional stays without a value when the option is absent, which keeps an empty text apart
  // from no condition at all. Nothing is checked here: --min-modules x passes the parse with "x"
  // stored.
  command.add_option_function<std::string>(name, [&value](const std::string& text) { value = text; }, description);
}

void AddFindCommand(CLI::App& app, ps::TFindOptions& find, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand(
      "find", "Print the path of every file that matches all conditions (exit 0 found, 1 none, 2 trouble)");
  // One name per --module, which may come again.
  command->add_option("--module", find.Modules, "A module type by short or long name, or its number; repeatable")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text("NAME");
  // As with --module, the three calls after the name belong together. A vector option would
  // otherwise go on taking words, and in `find --param A.B=1..2 songs` it would swallow songs,
  // leaving no PATH. expected and allow_extra_args hold it to one word, and TakeAll gathers the
  // words when the option comes again.
  command
      ->add_option("--param", find.Params,
                   "A module of the type (short name) whose parameter or mode holds a stored value in the range; "
                   "repeatable")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text("MODULE.PARAM=LOW..HIGH");
  command
      ->add_option("--text", find.Texts,
                   "A module of the type whose parameter or mode shows exactly TEXT, as the instrument does; repeatable")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text("MODULE.PARAM=TEXT");
  // Kept as text rather than a number, because init is accepted beside 1 to 8.
  AddText(*command, "--variation", find.Variation, "The values of --param and --text in variation N (1 to 8, init) only");
  command
      ->add_option("--knob", find.Knobs,
                   "A knob assigned to a parameter of a module of the type (short or long name, or number), or to "
                   "the parameter of that name; repeatable")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text("MODULE[:PARAM]");
  command->add_option("--controller", find.Controllers, "A controller assignment of control change N; repeatable")
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text("N");
  command->add_flag("--morphed", find.Morphed, "A morph assignment, in any variation");
  AddText(*command, "--label", find.Label, "A label of the user's own on a parameter contains TEXT (any letter case)");
  command->add_flag("--arpeggiator", find.Arpeggiator, "The arpeggiator on in the active variation");
  AddText(*command, "--tempo", find.Tempo, "A performance's master clock, N or LOW..HIGH (BPM)");
  AddText(*command, "--module-count", find.ModuleCount, "Exactly N modules (both areas)");
  AddText(*command, "--min-modules", find.MinModules, "At least N modules");
  AddText(*command, "--max-modules", find.MaxModules, "At most N modules");
  AddText(*command, "--category", find.Category, "The patch category (Lead, Bass, ...)");
  AddText(*command, "--voices", find.Voices, "The voice count, N or LOW..HIGH");
  AddText(*command, "--mono-poly", find.MonoPoly, "poly, mono or legato");
  AddText(*command, "--cable-color", find.CableColour, "A cable of that colour (red, blue, yellow, orange, green, purple, white)");
  AddText(*command, "--name", find.Name, "A module's own name contains TEXT (any letter case)");
  AddText(*command, "--notes", find.Notes, "The patch notes match REGEX");
  AddText(*command, "--version", find.Version, "The file's version byte");
  // This flag and the next store into the same field, one true and the other false. Without
  // either, the field keeps its initial value.
  command->add_flag_callback("--performance", [&find] { find.Performance = true; }, "Performance files only");
  command->add_flag_callback("--patch", [&find] { find.Performance = false; }, "Patch files only");
  command->add_flag("--damaged", find.Damaged, "Files that fail to load");
  command->add_flag("--stopped", find.Stopped, "Files whose decoding stopped early");
  // A file name may hold a line end but not a NUL, so NUL alone separates paths without doubt;
  // xargs -0 reads such a list.
  command->add_flag("-0,--null", find.NulSeparated, "End each path with NUL rather than a line end");
  AddFormatOption(*command, find);
  AddJobsOption(*command, find.Jobs);
  command->add_option("PATH", find.Paths, "Files, and folders searched for *.pch2 and *.prf2 files")->required();
  command->callback([f = &find, o = &options, s = &status] { *s = RunCommand<ps::TFindCommand>(*f, *o); });
}

void AddDiffCommand(CLI::App& app, ps::TDiffOptions& diff, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand(
      "diff", "Compare two files as decoded patches (exit 0 the same, 1 different, 2 trouble)");
  command->add_flag("--all", diff.All, "Also compare what playing changes: the current note and the last notes");
  AddFormatOption(*command, diff);
  // Positionals are filled in the order they are added, so A has to come before B for First to be
  // the first file named.
  command->add_option("A", diff.First, "The first file")->required();
  command->add_option("B", diff.Second, "The second file")->required();
  command->callback([d = &diff, o = &options, s = &status] { *s = RunCommand<ps::TDiffCommand>(*d, *o); });
}

void AddDuplicatesCommand(CLI::App& app, ps::TDuplicatesOptions& duplicates, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("duplicates", "Group the files that hold the same patch");
  command->add_flag("--content", duplicates.ByContent,
                    "The same decoded content (modules, cables, values, names) rather than the same body bytes");
  AddFormatOption(*command, duplicates);
  AddJobsOption(*command, duplicates.Jobs);
  command->add_option("PATH", duplicates.Paths, "Files, and folders searched for *.pch2 and *.prf2 files")->required();
  command->callback([d = &duplicates, o = &options, s = &status] { *s = RunCommand<ps::TDuplicatesCommand>(*d, *o); });
}

// Runs through RunHtmlCommand rather than RunCommand, since an output file or templates folder
// left empty here still has to get its default from the paths.
void AddHtmlCommand(CLI::App& app, ps::THtmlOptions& html, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand("html", "Write the HTML reference of every module type and value type");
  AddOutputOption(*command, html.OutputFile, "FILE", "a file name",
                  "The document to write, - for standard output (default: module_table.html in the current folder; "
                  "in the info folder of a build tree or of --info-dir)");
  // The check applies to a folder that was given, and it fails during the parse: a wrong name is a
  // usage error, found before the command starts.
  command->add_option("--templates-dir", html.TemplatesDirectory,
                      "Folder of the eleven t_*.html templates (default: the templates folder beside the program)")
      ->check(CLI::ExistingDirectory);
  command->callback([h = &html, o = &options, s = &status] { *s = RunHtmlCommand(*h, *o); });
}

// Has no options of its own, so the callback needs just the common ones and the status.
void AddExportKnowledgeCommand(CLI::App& app, const TCliOptions& options, int& status) {
  CLI::App* command = app.add_subcommand(
      "export-knowledge",
      "Read both knowledge files and write module_table.txt in its canonical layout (into the current folder; back "
      "into the info folder of a build tree or of --info-dir)");
  command->callback([o = &options, s = &status] { *s = RunExportKnowledgeCommand(*o); });
}

// The first word that is no option nor the value of --info-dir, when it names no command of app.
std::string UnknownCommand(const CLI::App& app, int argc, char** argv) {
  // In `--info-dir info dunp` the option is met first and the extra step passes over info, so dunp
  // is the word reported. Written as --info-dir=info, it is one word starting with a dash and the
  // test below skips it. Another global option that takes a value would need the same step, or its
  // value would be taken for a command.
  for (int i = 1; i < argc; ++i) {
    std::string_view word = argv[i];
    if (word == "--info-dir") {
      ++i;
      continue;
    }
    // The test for an empty word comes first, as word[0] may not be read in an empty view.
    if (word.empty() || word[0] == '-') continue;
    // The filter that accepts everything matters: without one, get_subcommands gives the commands
    // already parsed, and before the parse there are none.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; }))
      if (word == command->get_name()) return {};
    // The first such word decides, and later ones are not looked at, as they may be paths or
    // option values.
    return std::string(word);
  }
  // With no such word there is nothing to name; help, version and a missing command are left to
  // the parser.
  return {};
}

// Text for standard output, checked as every report is: a help that cannot be written is a failure too.
int WriteOutput(const std::string& text, int status) {
  // Finish has to be asked before the status is given: a text below 4096 bytes is just buffered by
  // WriteReport, so a failed write shows up no earlier than the flush.
  ps::cli::TStandardSink sink;
  sink.WriteReport(text);
  return sink.Finish() ? status : 1;
}

// Help and version on standard output, a usage error on standard error with the help to try.
int ExitWithParseError(CLI::App& app, const CLI::ParseError& error) {
  // The parser writes into strings, so nothing reaches the standard streams unchecked. What lands
  // in err is dropped, and one line in the program's own form is written instead.
  std::ostringstream out, err;
  int status = app.exit(error, out, err);
  // Help and version also arrive as parse errors, with exit code 0.
  if (status == 0) return WriteOutput(out.str(), 0);
  std::string help = "patchscope --help";
  // Here get_subcommands gives the commands the parser had reached. After `patchscope dump`
  // without a PATH the hint is 'patchscope dump --help'; when no command was reached, the general
  // help stays.
  for (const CLI::App* command : app.get_subcommands()) help = "patchscope " + command->get_name() + " --help";
  std::cerr << "patchscope: " << error.what() << " (try '" << help << "')\n";
  // One status for usage errors of all kinds, in place of the parser's own codes, which start at
  // 100.
  return 2;
}

}  // namespace

// The commands are registered first, then the words are checked for an unknown command, and then
// the parse both stores the options and runs the chosen command through its callback. The exit
// status comes back through status, not through a return value of the parse.
int main(int argc, char** argv) {
  // A reader that goes away (`| head`) makes the next write fail with EPIPE, which stops the run
  // quietly with status 1, rather than ending the program by the signal.
  std::signal(SIGPIPE, SIG_IGN);
  ps::InitApplicationNames();
  CLI::App app{"Patchscope: reports of patch (*.pch2) and performance (*.prf2) files", "patchscope"};
  // With where the data was found, which tells an install from a build tree.
  app.set_version_flag("--version", std::string("patchscope ") + PATCHSCOPE_VERSION + "\nknowledge: " +
                                        ps::InfoFolder() + "\ntemplates: " + ps::TemplatesFolder());
  // Exactly one command: none is a usage error, and status is written by a single callback.
  app.require_subcommand(1);
  app.fallthrough();  // global options may also follow the subcommand

  // The registered options and callbacks keep references and pointers to these objects, so they
  // must live until app.parse has returned. Each command has a structure of its own, so the
  // defaults set for one do not touch another.
  TCliOptions options;
  ps::TDumpOptions dump;
  ps::TStatsOptions stats;
  ps::THtmlOptions html;
  ps::TSheetOptions sheet;
  ps::TFindOptions find;
  ps::TDiffOptions diff;
  ps::TDuplicatesOptions duplicates;
  int status = 0;
  app.add_option("--info-dir", options.InfoDirectory,
                 "Folder of module_table.txt and param_table.txt (default: the info folder beside the program)")
      ->check(CLI::ExistingDirectory);
  AddDumpCommand(app, dump, options, status);
  AddStatsCommand(app, stats, options, status);
  AddSheetCommand(app, sheet, options, status);
  AddFindCommand(app, find, options, status);
  AddDiffCommand(app, diff, options, status);
  AddDuplicatesCommand(app, duplicates, options, status);
  AddExportKnowledgeCommand(app, options, status);
  AddHtmlCommand(app, html, options, status);

  // Comes after the registrations, whose names it compares with, and before the parse, so that a
  // mistyped command is named as such rather than reported in the parser's terms.
  if (std::string unknown = UnknownCommand(app, argc, argv); !unknown.empty()) {
    std::cerr << "patchscope: unknown command '" << unknown << "' (try 'patchscope --help')\n";
    return 2;
  }
  try {
    // The command itself runs inside this call, after the options have been read and checked.
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return ExitWithParseError(app, e);
  }
  // Reached when the parse raised nothing, so a command has run and left its result here.
  return status;
}
