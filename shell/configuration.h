#pragma once
// The configuration file: general keys, the settings bit mask, the default options of new
// documents and the default PDF settings. Plain functions over any wxConfigBase, so that the
// application object only calls them and they run without a display.

#include "appoptions.h"
#include "pdfformat.h"

#include <wx/fileconf.h>
#include <wx/string.h>

#include <cstdint>
#include <string>

class wxConfigBase;
class wxFileHistory;

// The format version this program writes as "Version".
constexpr int32_t CONFIG_VERSION = 2170;
// "Settings" of a file that has none: bits 0, 4, 7 and 14.
constexpr uint32_t DEFAULT_SETTINGS = 0x4091;
// Lines of a new document: the options page and the calculation stop at 10000, so a larger
// default would only make every new document allocate lines no editor can ask for.
constexpr int32_t MAX_DEFAULT_LINES = 10000;
// Colour styles with tip bitmaps: 0 "Summer", 1 "Autumn".
constexpr int32_t MAX_COLOUR_STYLE = 1;

// The general keys the application base reads at start-up and writes at exit.
struct GeneralKeys {
    int32_t iVersion = 0; // "Version" as read, 0..2170
    wxString strConfiguration = wxT("nx");
    wxString strLanguage = wxT("nx");
    wxString strHelpLanguage = wxT("nx");
    wxString strTextFileFormat = wxT("nx"), strTextFileFormatAtStart = wxT("nx");
    wxString strTextFileImport = wxT("nx"), strTextFileImportAtStart = wxT("nx");
    uint32_t uiSettings = DEFAULT_SETTINGS; // "Settings" as read, upgraded by the version
};

// The library's file configuration over one file of the user, written only as a whole through
// a temporary file renamed over the old one (SafeFileWriter): a failed write keeps the old file
// and leaves nothing behind.
class SafeFileConfig : public wxFileConfig {
public:
    // Reads the file; a missing or unreadable one gives an empty configuration.
    explicit SafeFileConfig(const wxString& path);
    // Writes what changed.
    ~SafeFileConfig() override;

    // Writes the file when its text differs from the file's; false when that failed.
    bool Flush(bool currentonly = false) override;
    // Forgets every key and removes the file.
    bool DeleteAll() override;

    const wxString& getpath() const { return m_strPath; }

private:
    SafeFileConfig(const wxString& path, const std::string& bytes);

    wxString m_strPath;
    std::string m_strOnDisk; // the file's bytes as last read or written
};

// Creates the program's configuration, ~/.config/Quintiplex.conf on the desktop's layout.
// Its folder is made when missing, since the file configuration would fail to write there.
SafeFileConfig* createconfiguration();
// Makes the folder of the user's configuration file when it is missing.
void makeconfigurationfolder();

// "Version", "Configuration", "Language", "HelpLanguage", "TextFileFormat", "TextFileImport".
void readgeneralkeys(wxConfigBase& config, GeneralKeys& keys);
// The general keys and "Settings" as the exit writes them.
void writegeneralkeys(wxConfigBase& config, const GeneralKeys& keys, uint32_t settings);
// 0 for "Windows", 1 for "Unix", 2 for "Mac", 0 for anything else.
int gettextfileformat(const wxString& format);

// "Settings" with the upgrades older versions need.
uint32_t readsettingskey(wxConfigBase& config, int32_t version);
// The bits the application base takes: 0 (menu bitmaps), 3 (multi-window), 24 (decimal comma).
void takeapplicationsettings(uint32_t settings, AppOptions& options);
// The mask to write: every bit the program knows from the options, bits 8..11 clear, the rest as
// they were read.
uint32_t packsettingsmask(uint32_t asread, const AppOptions& options);

// The default options of new documents, with the settings bits that belong to them. The two
// clamp notices are set when a legacy key of the tries had to be lowered, else left alone.
void readdefaultoptionkeys(wxConfigBase& config, int32_t version, uint32_t settings,
                           AppOptions& options, wxString& ticketformatfile,
                           wxString clampnotices[2]);
// Writes the default options; condition ranges and probability limits are first converted in
// place into the scale that will be active after the restart.
void writedefaultoptionkeys(wxConfigBase& config, AppOptions& options,
                            const wxString& ticketformatfile);
// The probability limits converted from the active scale into the numbers scale (tonumbers) or
// the range scale.
void convertprobabilitylimits(const AppOptions& options, bool tonumbers, int32_t out[2]);

// The notice for a lowered legacy value: which 0 is the unsuccessful tries, 1 the extra tries.
wxString clampnotice(int which, long found, long used);
// The status-bar text that points to the notices in the log.
wxString clampedvaluesstatustext();
// Writes the notices that are not empty into the log; answers whether any was written.
bool logclampnotices(const wxString clampnotices[2]);

// True when text holds exactly n comma-separated unsigned decimal numbers. When the comma count
// fits, out is cleared and filled in order up to the first piece that is not a number.
bool commaseparatedstr2ULong(const wxString& text, unsigned long* out, int n);

// The default PDF settings: factory values, then every key that is well formed.
void readpdfkeys(wxConfigBase& config, PDFFORMAT& format);
void writepdfkeys(wxConfigBase& config, const PDFFORMAT& format);

// The format editor keeps its file history in the group "FormatEditor"; the configuration's
// current group is the same afterwards.
void loadformateditorhistory(wxConfigBase& config, wxFileHistory& history);
void saveformateditorhistory(wxConfigBase& config, wxFileHistory& history);
