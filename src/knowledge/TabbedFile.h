#pragma once
// A text file of TAB-separated fields, walked line by line. Empty lines and lines starting with
// '#' are comments. Faults are raised as EKnParser naming the file, the line and the column.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class TTabbedFile {
public:
  // Reads the whole file; EFOpenError when it cannot be opened or read.
  explicit TTabbedFile(const std::string& fileName);

  // Moves to the next line that is no comment and splits it; false at the end of the file.
  bool NextLine();

  int Line() const { return FLine; }
  size_t FieldCount() const { return FFields.size(); }
  std::string_view Field(size_t index) const { return FFields[index]; }
  // The 1-based column of the field's first byte.
  int Column(size_t index) const { return static_cast<int>(FFields[index].data() - FLineStart) + 1; }
  const std::string& FileName() const { return FFileName; }

  [[noreturn]] void Error(int line, int column, std::string_view what) const;
  // At the current line.
  [[noreturn]] void Error(int column, std::string_view what) const { Error(FLine, column, what); }
  [[noreturn]] void FieldError(size_t index, std::string_view what) const { Error(Column(index), what); }

  // A line with another number of fields is an error.
  void ExpectFields(size_t count) const;
  // The field as a whole number within low..high, else an error naming what it should hold.
  int IntegerField(size_t index, int low, int high, std::string_view what) const;

private:
  std::string FFileName;
  std::string FText;
  size_t FNext = 0;
  int FLine = 0;
  const char* FLineStart = nullptr;
  std::vector<std::string_view> FFields;
};

}  // namespace ps
