#pragma once
// A list of text lines kept in one buffer: every line is followed by a line end there, so the
// whole list is written out as one block, and adding a line allocates nothing once the buffer has
// grown. The reports of large files hold tens of thousands of lines; a string object per line
// made building and freeing them the main cost of a report.
#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ps {

class TStrings {
public:
  class const_iterator {
  public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = std::string_view;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = std::string_view;

    const_iterator() = default;
    const_iterator(const TStrings* lines, size_t index) : FLines(lines), FIndex(index) {}

    std::string_view operator*() const { return (*FLines)[FIndex]; }
    std::string_view operator[](difference_type n) const { return (*FLines)[FIndex + n]; }
    const_iterator& operator++() { return ++FIndex, *this; }
    const_iterator operator++(int) { return {FLines, FIndex++}; }
    const_iterator& operator--() { return --FIndex, *this; }
    const_iterator operator--(int) { return {FLines, FIndex--}; }
    const_iterator& operator+=(difference_type n) { return FIndex += n, *this; }
    const_iterator& operator-=(difference_type n) { return FIndex -= n, *this; }
    friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
    friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
    friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) {
      return static_cast<difference_type>(a.FIndex) - static_cast<difference_type>(b.FIndex);
    }
    friend bool operator==(const_iterator a, const_iterator b) { return a.FIndex == b.FIndex; }
    friend auto operator<=>(const_iterator a, const_iterator b) { return a.FIndex <=> b.FIndex; }

  private:
    const TStrings* FLines = nullptr;
    size_t FIndex = 0;
  };
  using iterator = const_iterator;
  using value_type = std::string_view;
  using size_type = size_t;

  TStrings() = default;
  TStrings(const TStrings& other) : TStrings() { *this = other; }
  TStrings& operator=(const TStrings& other);
  TStrings(TStrings&& other) noexcept { *this = std::move(other); }
  TStrings& operator=(TStrings&& other) noexcept;
  TStrings(std::initializer_list<std::string_view> lines) {
    for (std::string_view line : lines) push_back(line);
  }
  template <typename Iterator>
  TStrings(Iterator first, Iterator last) {
    for (; first != last; ++first) push_back(std::string_view(*first));
  }

  size_t size() const { return FEnds.size(); }
  bool empty() const { return FEnds.empty(); }
  std::string_view operator[](size_t i) const {
    size_t start = i == 0 ? 0 : FEnds[i - 1] + 1;
    return std::string_view(FData.get() + start, FEnds[i] - start);
  }
  std::string_view front() const { return (*this)[0]; }
  std::string_view back() const { return (*this)[size() - 1]; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, size()}; }

  void push_back(std::string_view line) {
    AppendText(line);
    EndLine();
  }
  void Append(const TStrings& more) { Append(more, more.size()); }
  // The first count lines of more (all of them when it has fewer).
  void Append(const TStrings& more, size_t count) {
    if (count > more.size()) count = more.size();
    if (count == 0) return;
    if (&more == this) {  // growing would free the text being copied
      TStrings copy(more);
      Append(copy, count);
      return;
    }
    size_t offset = FSize;
    AppendText(std::string_view(more.FData.get(), more.FEnds[count - 1] + 1));
    size_t first = FEnds.size();
    FEnds.resize(first + count);
    for (size_t i = 0; i < count; ++i) FEnds[first + i] = offset + more.FEnds[i];
  }
  // Writes text over the characters of line i from column on; what would pass the line's end is
  // left out, so the line keeps its length.
  void Overwrite(size_t i, size_t column, std::string_view text) {
    size_t start = i == 0 ? 0 : FEnds[i - 1] + 1;
    size_t length = FEnds[i] - start;
    if (column >= length) return;
    size_t count = std::min(text.size(), length - column);
    char* to = FData.get() + start + column;
    if (count == 3)
      std::memcpy(to, text.data(), 3);  // the width of every parameter value: no library call
    else
      std::memcpy(to, text.data(), count);
  }
  // Empties the list; the buffer keeps its room for the next report.
  void clear() {
    FSize = 0;
    FEnds.clear();
  }
  void reserve(size_t lines, size_t characters = 0) {
    FEnds.reserve(lines);
    if (FCapacity - FSize < characters) Grow(characters);
  }

  // Every line followed by "\n".
  std::string_view Text() const { return {FData.get(), FSize}; }

  // Writing a line through a pointer: Room gives the place after the text not yet closed, with
  // room for `more` bytes behind the `pending` bytes already written there; CloseAt takes the text
  // up to end as a line whose line end the writer has put at end[-1]. The pointers stay valid
  // until the next call that adds text.
  char* Room(size_t pending, size_t more) {
    if (FCapacity - FSize - pending < more) Grow(pending + more);
    return FData.get() + FSize;
  }
  char* RoomEnd() const { return FData.get() + FCapacity; }
  void CloseAt(const char* end) {
    FSize = static_cast<size_t>(end - FData.get());
    FEnds.push_back(FSize - 1);
  }
  // A string for building a line elsewhere before it is added; its content is left to the caller.
  std::string& Scratch() { return FScratch; }

  friend bool operator==(const TStrings& a, const TStrings& b) { return a.FEnds == b.FEnds && a.Text() == b.Text(); }

private:
  void AppendText(std::string_view text) {
    if (FCapacity - FSize < text.size()) Grow(text.size());
    if (!text.empty()) std::memcpy(FData.get() + FSize, text.data(), text.size());
    FSize += text.size();
  }
  void EndLine() {
    FEnds.push_back(FSize);
    if (FSize == FCapacity) Grow(1);
    FData[FSize++] = '\n';
  }
  // Room for more bytes after the size; the bytes up to the capacity are kept.
  void Grow(size_t more);

  std::unique_ptr<char[]> FData;
  size_t FSize = 0;
  size_t FCapacity = 0;
  std::vector<size_t> FEnds;  // where each line ends in the buffer (at its line end)
  std::string FScratch;
};

}  // namespace ps
