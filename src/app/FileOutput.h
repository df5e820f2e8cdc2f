#pragma once
// What one file of a library writes to the sink, held back: its reports and its message lines in
// the order they were made, so that a file can be rendered on one thread and written on another,
// after the files before it.
#include <string>
#include <string_view>
#include <vector>

#include "app/FileMessages.h"
#include "app/MessageSink.h"

namespace ps {

class TFileOutput {
public:
  // Forgets the file; the room stays for the next one.
  void Clear() {
    FParts.clear();
    FMessages.clear();
  }

  // A report is not copied: its text must stay as it is until the output is written or cleared.
  // The reports of a library are large, and each is made in a buffer of the file's own anyway.
  void WriteReport(std::string_view text) { FParts.push_back({text, -1}); }
  // One message line.
  void WriteMessage(std::string line);
  // One line about the file, as FileMessage makes it.
  void WriteFileMessage(std::string_view path, std::string_view text) { WriteMessage(FileMessage(path, text)); }

  void WriteTo(TMessageSink& sink) const;

private:
  struct TPart {
    std::string_view Report;
    int Message;  // the index in FMessages, -1 for a report
  };
  std::vector<TPart> FParts;
  std::vector<std::string> FMessages;
};

}  // namespace ps
