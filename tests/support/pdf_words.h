// What a PDF shows, as poppler's pdftotext reads it: every word with its page and box in points
// (pdftotext -bbox), and the text of the pages (pdftotext -layout).
#pragma once
#include <string>
#include <vector>

#include "qor_test.h"

struct TPdfWord {
  int Page = 0;  // from 1
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
  std::string Text;
  double Height() const { return YMax - YMin; }
};

struct TPdfPages {
  double Width = 0, Height = 0;  // of the first page, in points
  int Count = 0;
  std::vector<TPdfWord> Words;
};

inline std::string PdfText(const std::string& pdf) {
  return CommandOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

inline TPdfPages PdfWords(const std::string& pdf) {
  TPdfPages out;
  const std::string xml = CommandOutput("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  auto attr = [](const std::string& tag, const char* name) {
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = tag.find(key);
    return at == std::string::npos ? 0.0 : std::stod(tag.substr(at + key.size()));
  };
  size_t pos = 0;
  while ((pos = xml.find('<', pos)) != std::string::npos) {
    const size_t end = xml.find('>', pos);
    if (end == std::string::npos) break;
    const std::string tag = xml.substr(pos, end - pos + 1);
    if (tag.rfind("<page ", 0) == 0) {
      if (++out.Count == 1) {
        out.Width = attr(tag, "width");
        out.Height = attr(tag, "height");
      }
    } else if (tag.rfind("<word ", 0) == 0) {
      const size_t close = xml.find("</word>", end);
      TPdfWord w;
      w.Page = out.Count;
      w.XMin = attr(tag, "xMin");
      w.YMin = attr(tag, "yMin");
      w.XMax = attr(tag, "xMax");
      w.YMax = attr(tag, "yMax");
      w.Text = xml.substr(end + 1, close - end - 1);
      out.Words.push_back(std::move(w));
    }
    pos = end + 1;
  }
  return out;
}
