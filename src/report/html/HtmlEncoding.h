#pragma once
// The encoders of the HTML reference document.
#include <string>
#include <string_view>

namespace ps {

// '"' "&quot;", '&' "&amp;", '<' "&lt;", '>' "&gt;"; every other character stays.
std::string HtmlEncode(std::string_view text);

// Form-style URL encoding: letters, digits and * @ . _ - $ ! ' ( ) stay, a blank becomes "+",
// every other byte "%XX" with upper-case hexadecimal digits.
std::string UrlEncode(std::string_view text);

// Turns every "[NAME]" of an already escaped text into <a href="#NAME">NAME</a>, drops a "[" that
// is never closed together with the rest of the text, then writes "{+-}" as "&plusmn;" and "{00}"
// as "&infin;".
std::string LinkText(std::string_view text);

}  // namespace ps
