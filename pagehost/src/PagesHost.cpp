/*
 * Turns a command line into one command call and an exit status. RunPages picks the command by its
 * name and the number of arguments after it, hands those on with the output stream, and returns
 * the status the command gives. Help that was asked for goes to `out` with status 0. An empty or
 * unmatched command line puts the usage text on `err` with kExitUsage, and a caught exception puts
 * its message there with kExitFailure.
 */
#include "pagehost/PagesHost.h"

#include <exception>

#include "Commands.h"
#include "HostFailure.h"
#include "com/ComError.h"

namespace pagehost {

// The argument counts described here are the ones RunPages tests, so a change to a command's
// arguments needs both edited.
std::string PagesUsage() {
  return "usage: corvane-pages [--headless] <command> <arguments>\n"
         "\n"
         "  symbol <style file> <symbol name>\n"
         "      the symbol property editor on the symbol (the chart symbol editor on a chart\n"
         "      symbol); OK stores the changed symbol back into the style file\n"
         "  select <style file> [<symbol name>]\n"
         "      the symbol selector over the style file's symbols, starting from the named one\n"
         "      (else the first); OK prints the chosen symbol's name and, when a name was given,\n"
         "      stores the chosen symbol under that name\n"
         "  rules <geodatabase> <feature class> [<representation>]\n"
         "      the representation rule panel on a rule of the feature class's representation\n"
         "      (else its first); OK stores the rules back into the geodatabase. A geodatabase\n"
         "      on a PostgreSQL server is named by its connection text in quotes,\n"
         "      \"HOST=<host>;PORT=<port>;DATABASE=<database>;USER=<user>;SCHEMA=<schema>\"\n"
         "      (without PORT, 5432; USER and SCHEMA may be left out), by the server's URI\n"
         "      \"postgresql://<user>@<host>:<port>/<database>\", or by a connection file\n"
         "      (.sde) holding those entries one a line; a file whose name holds \"=\" is named\n"
         "      as a path, ./a=b.gdb. The password is never given here: it\n"
         "      is taken from PGPASSWORD, else the password file (PGPASSFILE, else ~/.pgpass)\n"
         "  kml <property set file>\n"
         "  wms <property set file>\n"
         "      the KML or WMS capability page on the property set of the file (one key=value\n"
         "      a line, '#' starts a comment); OK writes the set back to the file\n"
         "  sample <folder>\n"
         "      writes Sample.style (Road, Well, Parcel and the pie chart Land use), Sample.gdb\n"
         "      (feature class Parcels with the representation ParcelRep), kml.txt and wms.txt\n"
         "      into the folder to try these on\n"
         "\n"
         "On a display (DISPLAY or WAYLAND_DISPLAY) the window opens there and waits for the\n"
         "person. With --headless, or without a display, the window is printed and closes as by\n"
         "Escape (Cancel). The servers must be registered with regsvr first.\n";
}

int RunPages(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    err << PagesUsage();
    return kExitUsage;
  }
  // Help is recognised only in first place: `symbol --help` has too few arguments and ends in the
  // usage error, while `kml --help` takes the word as a file name. No other option is handled
  // here, so `--headless` must be gone from `args` before the call.
  if (args[0] == "--help" || args[0] == "-h") {
    out << PagesUsage();
    return 0;
  }
  const std::string& command = args[0];
  const std::vector<std::string> rest(args.begin() + 1, args.end());
  try {
    // The size tests let the commands index their arguments unchecked: RunCapabilityPage reads
    // args[0] and the rules command args[1] without looking at the count.
    if (command == "symbol" && rest.size() == 2) return RunSymbolEditor(rest, out);
    if (command == "select" && (rest.size() == 1 || rest.size() == 2))
      return RunSymbolSelector(rest, out);
    if ((command == "kml" || command == "wms") && rest.size() == 1)
      return RunCapabilityPage(command, rest, out);
    if (command == "rules" && (rest.size() == 2 || rest.size() == 3))
      return RunRulePanel(rest, out);
    if (command == "sample" && rest.size() == 1) return WriteSampleData(rest, out);
  } catch (const HostFailure& failure) {
    err << "corvane-pages: " << failure.what() << "\n";
    return kExitFailure;
  } catch (const com::ComError& error) {
    err << "corvane-pages: " << error.Description() << "\n";
    return kExitFailure;
  } catch (const std::exception& error) {
    err << "corvane-pages: " << error.what() << "\n";
    return kExitFailure;
  }
  // A known command with a wrong count lands here too: `kml a.txt b.txt` matches none of the tests
  // above.
  err << "corvane-pages: unknown command or wrong arguments: " << command << "\n\n" << PagesUsage();
  return kExitUsage;
}

}  // namespace pagehost
