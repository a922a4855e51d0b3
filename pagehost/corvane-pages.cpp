// corvane-pages: the host stand-in a person starts to open the symbol, rule and capability
// pages on the real display (see --help). Headless (--headless, or no display) it prints the
// windows it would show, which close as by Escape.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "pagehost/PagesHost.h"
#include "pagehost/PrintingDisplay.h"
#include "ui/Display.h"
#include "ui/PersonDisplay.h"

int main(int argc, char** argv) {
  std::vector<std::string> args;
  bool headless = false;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--headless") {
      headless = true;
      continue;
    }
    args.emplace_back(argv[i]);
  }
  std::unique_ptr<ui::Display> display = ui::PersonDisplay(headless);
  if (!display) display = std::make_unique<pagehost::PrintingDisplay>(std::cout);
  ui::ScopedDisplay shown(display.get());
  return pagehost::RunPages(args, std::cout, std::cerr);
}
