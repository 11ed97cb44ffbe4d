/*
 * Builds a plain-text error report from the message, the date and time, each joystick's capability
 * masks, the trace list, the crash notes and the memory in use. WriteSupportSnapshot puts that
 * report, HTML-escaped, inside a support form page and writes it at most once per run. The exit
 * paths (OnProgramExit and OnDisplayLost) build an ending message from endedNormally and any noted
 * error, then write that page, catching exceptions so the exit carries on. Only when start-up
 * never finished does OnProgramExit also print an apology on stderr and open the page.
 */
#include "foundation/error_report.hpp"

#include <cstdio>
#include <exception>

#include "foundation/line_files.hpp"
#include "foundation/text_util.hpp"
#include "foundation/trace.hpp"
#include "foundation/web_hosts.hpp"
#include "platform/date_time.hpp"
#include "platform/display.hpp"
#include "platform/joystick.hpp"
#include "platform/system.hpp"

int snapshotWritten = 0;
std::string buildType;
std::string checksumSalt;
int startupFinished = 0;
int endedNormally = 0;
int programExitCode = 0;

namespace {

std::string endingError;

const char* const kBlank = " ";

// The most significant bit comes first, so mask 5 gives twenty-nine zeros followed by 101.
std::string Bits32(unsigned mask) {
    std::string bits;
    for (int b = 31; b >= 0; --b) bits += (mask >> b) & 1u ? '1' : '0';
    return bits;
}

// The checksum salt is a secret shared with the scoreboard server: it never goes into a report.
std::string WithoutSalt(std::string line) {
    // An empty salt would be found at position 0 of every line, so without this check the loop
    // below would never end.
    if (checksumSalt.empty()) return line;
    // Each pass replaces one occurrence and searches again from the start, so a salt that appears
    // several times is hidden everywhere.
    for (size_t at; (at = line.find(checksumSalt)) != std::string::npos;) line.replace(at, checksumSalt.size(), "[hidden]");
    return line;
}

}  // namespace

std::vector<std::string> BuildErrorReport(const std::string& message) {
    std::vector<std::string> r{"ERROR MESSAGE:", kBlank, message, kBlank, kBlank,
                               "DATE/TIME:", kBlank, SysDateText() + "  " + SysTimeText(), kBlank, kBlank,
                               "GAME VERSION:", kBlank, "1.20 - RZ - " + buildType, kBlank, kBlank,
                               "JOYSTICKS:", kBlank};
    // Each port adds three lines: its name, its axis mask and its button mask.
    for (int port = 0; port < JoyCount(); ++port) {
        r.push_back(JoyName(port));
        r.push_back("  Axis:    " + Bits32(JoyAxisCaps(port)));
        r.push_back("  Buttons: " + Bits32(JoyButtonCaps(port)));
    }
    // The trace list follows the GATES heading, the crash notes follow the INFO heading, and the
    // memory line comes last.
    r.insert(r.end(), {kBlank, kBlank, "####### GATES #######", kBlank});
    r.insert(r.end(), traceList.begin(), traceList.end());
    r.insert(r.end(), {kBlank, kBlank, "####### INFO #######", kBlank});
    r.insert(r.end(), crashNotes.begin(), crashNotes.end());
    r.push_back("GCMemAlloced: " + std::to_string(SysMemoryInUse()));
    // Notes and messages may carry bytes of a damaged profile file: the report shows them escaped.
    for (auto& line : r) line = EscapeNonText(WithoutSalt(line));
    return r;
}

void WriteSupportSnapshot(const std::string& message) {
    // The flag is set only after WriteLines returns, so a write that throws leaves later calls
    // free to try again.
    if (snapshotWritten == 1) return;
    std::vector<std::string> page{
        "<html><head><title>Quarxel - Send Snapshot</title></head>",
        "<body>",
        "<style>",
        "BODY { margin: 30px; background-color: #192D5B }",
        "#comment { padding: 10px; font: 10pt/14pt tahoma,arial; height: 100px; width:500px }",
        "#log { padding: 10px; font: 9pt/11pt courier new; height: 150px; width:500px }",
        "H1 {  font: bold 24pt/30pt tahoma,arial; color: #8FA1CA  }",
        "#email { padding: 2px; font: bold 12.5pt/12.5pt tahoma,arial; width: 400px }",
        "#hardware { padding: 2px; font:  12.5pt/12.5pt tahoma,arial; width: 500px }",
        "#submit {  font: bold 10pt/11pt tahoma,arial; width: 250px; height:35px }",
        "FORM {  margin:0px }",
        "p {  font: bold 11pt/16pt tahoma,arial; color: #ffcc00  }",
        ".label {  font: bold 12.5pt/16pt tahoma,arial; color: #8FA1CA  }",
        "</style>",
        "<h1>Get Assistance</h1>",
        "<p>I'm sorry your game was interrupted!<br />",
        "Please send me the following snapshot and I'll get back to you ASAP.</p><br />",
        "<form action=\"" + HtmlEscape(MakerSiteAddress()) + "/report_bug.php\" method=\"POST\">",
        "<span class=label>Your e-mail address:</span><br ><input type=text id=email name=email>",
        "<input type=hidden name=gameID value=quarxel>",
        "<br /><br /><span class=label>Snapshot:</span><br /><textarea name=log id=log readonly>",
    };
    // Each report line is HTML-escaped so that it sits as text inside the read-only textarea.
    for (const auto& line : BuildErrorReport(message)) page.push_back(HtmlEscape(line));
    page.insert(page.end(), {
        "</textarea>",
        "<br /><br /><span class=label>What was happening when the error occurred?</span><br /><textarea name=comment "
        "id=comment></textarea>",
        "<br /><br /><span class=label>What OS, CPU, and Video Card do you have?</span><br /><input name=hardware "
        "id=hardware>",
        "<br /><br /><br /><input type=submit id=submit value=\"Send to Vontaro\"></form>",
        "</body></html>",
    });
    WriteLines(kSupportSnapshotPath, page);
    snapshotWritten = 1;
}

// Only the last message is kept; a later call replaces the earlier one.
void NoteEndingError(const std::string& message) { endingError = message; }

namespace {

// An exit hook must not throw: a page that cannot be written is reported and the exit goes on.
void WriteEndingPage() {
    try {
        std::string ending = endedNormally ? "Game ended normally." : "Game ended abnormally";
        // For example, a lost display gives "Game ended abnormally: The connection to the display
        // was lost".
        if (!endedNormally && !endingError.empty()) ending += ": " + endingError;
        WriteSupportSnapshot(ending);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
}

}  // namespace

// The reason is noted before the page is written, so the page carries it. Because
// WriteSupportSnapshot writes once per run, a later call of the exit hook adds nothing.
void OnDisplayLost() {
    NoteEndingError("The connection to the display was lost");
    WriteEndingPage();
}

void OnProgramExit() {
    WriteEndingPage();
    // A normal end or a finished start-up stops here, so only a run that exits during start-up
    // gets the stderr message and the browser page.
    if (endedNormally || startupFinished != 0) return;
    // Said on stderr, never in a message box: an exit may come after the display has gone, and a box
    // would wait on it for ever.
    std::fprintf(stderr, "%s: I'm sorry, but there was a problem starting the game.\n\n"
                         "Please fill out the support form that opens in your browser.\n", AppTitle().c_str());
    SysOpenUrl(kSupportSnapshotPath);
}
