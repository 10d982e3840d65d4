#include "fileprinter.h"

#include "gtksymbols.h"
#include "hookreport.h"

#include <wx/filename.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

constexpr const char* kHook = "file printer";

#ifdef __WXGTK__
// GTK's GtkPrintStatus; the program is built without GTK's headers, and wx has loaded GTK.
constexpr int kSendingData = 3;
constexpr int kFinished = 7;
constexpr int kFinishedAborted = 8;
// GTK's GtkPrintOperationResult of a print that failed.
constexpr int kResultError = 0;

// The type GTK's file printer belongs to, by the name its module registers.
constexpr const char* kFileBackend = "GtkPrintBackendFile";
constexpr const char* kOutputUri = "output-uri";

using Hook = int (*)(void*, unsigned, const void*, void*);
using Lookup = unsigned (*)(const char*, unsigned long);
using TypeOf = unsigned long (*)();
using ClassRef = void* (*)(unsigned long);
using AddHook = unsigned long (*)(unsigned, unsigned, Hook, void*, void (*)(void*));
using RemoveHook = void (*)(unsigned, unsigned long);
using GetObject = void* (*)(const void*);
using GetStatus = int (*)(void*);
using GetEnum = int (*)(const void*);
using ObjectOf = void* (*)(void*);
using TypeName = const char* (*)(void*);
using GetSetting = const char* (*)(void*, const char*);
using SetSetting = void (*)(void*, const char*, const char*);
using FromUri = char* (*)(const char*, char**, void**);
using ToUri = char* (*)(const char*, const char*, void**);
using Free = void (*)(void*);
using GetError = void (*)(void*, void**);
using QuarkName = const char* (*)(unsigned);

// GLib's GValue, for the place of a signal's second value.
struct GlibValue {
    unsigned long type;
    union {
        long long integer;
        double real;
        void* pointer;
    } data[2];
};

// GLib's GError, read through its public fields.
struct GlibError {
    unsigned domain;
    int code;
    char* message;
};

// The system's error number that a GLib error of the file functions stands for, by its domain
// and code (GIOChannelError, GFileError and GIOErrorEnum, whose numbers GLib keeps); 0 where it
// names none.
int errorof(const char* domain, int code) {
    struct Domain {
        const char* name;
        std::vector<int> errors; // by code
    };
    static const Domain domains[] = {
        {"g-io-channel-error-quark", {EFBIG, EINVAL, EIO, EISDIR, ENOSPC, ENXIO, EOVERFLOW, EPIPE}},
        {"g-file-error-quark",
         {EEXIST, EISDIR,  EACCES, ENAMETOOLONG, ENOENT, ENOTDIR, ENXIO,  ENODEV,
          EROFS,  ETXTBSY, EFAULT, ELOOP,        ENOSPC, ENOMEM,  EMFILE, ENFILE,
          EBADF,  EINVAL,  EPIPE,  EAGAIN,       EINTR,  EIO,     EPERM,  ENOSYS}},
        // From "failed" to "permission denied" and "not supported"; "read-only" and "busy".
        {"g-io-error-quark",
         {0,      ENOENT, EEXIST, EISDIR, ENOTDIR, ENOTEMPTY,  0,     0, 0, ENAMETOOLONG,
          EINVAL, ELOOP,  ENOSPC, EINVAL, EACCES,  EOPNOTSUPP, 0,     0, 0, 0,
          0,      EROFS,  0,      0,      0,       0,          EBUSY, 0, 0, 0,
          0,      EMFILE}},
    };
    for (const Domain& d : domains)
        if (domain && std::strcmp(domain, d.name) == 0)
            return code >= 0 && static_cast<size_t>(code) < d.errors.size()
                       ? d.errors[static_cast<size_t>(code)]
                       : 0;
    return 0;
}

struct Gtk {
    Lookup lookup = gtkfunction<Lookup>("g_signal_lookup");
    TypeOf jobtype = gtkfunction<TypeOf>("gtk_print_job_get_type");
    ClassRef classref = gtkfunction<ClassRef>("g_type_class_ref");
    AddHook addhook = gtkfunction<AddHook>("g_signal_add_emission_hook");
    RemoveHook removehook = gtkfunction<RemoveHook>("g_signal_remove_emission_hook");
    GetObject object = gtkfunction<GetObject>("g_value_get_object");
    GetStatus status = gtkfunction<GetStatus>("gtk_print_job_get_status");
    ObjectOf printer = gtkfunction<ObjectOf>("gtk_print_job_get_printer");
    ObjectOf backend = gtkfunction<ObjectOf>("gtk_printer_get_backend");
    TypeName nameof = gtkfunction<TypeName>("g_type_name_from_instance");
    ObjectOf settings = gtkfunction<ObjectOf>("gtk_print_job_get_settings");
    GetSetting get = gtkfunction<GetSetting>("gtk_print_settings_get");
    SetSetting set = gtkfunction<SetSetting>("gtk_print_settings_set");
    FromUri fromuri = gtkfunction<FromUri>("g_filename_from_uri");
    ToUri touri = gtkfunction<ToUri>("g_filename_to_uri");
    Free release = gtkfunction<Free>("g_free");
    TypeOf operationtype = gtkfunction<TypeOf>("gtk_print_operation_get_type");
    GetEnum enumeration = gtkfunction<GetEnum>("g_value_get_enum");
    GetError operationerror = gtkfunction<GetError>("gtk_print_operation_get_error");
    Free releaseerror = gtkfunction<Free>("g_error_free");
    QuarkName quarkname = gtkfunction<QuarkName>("g_quark_to_string");

    bool found() const {
        return lookup && jobtype && classref && addhook && removehook && object && status &&
               printer && backend && nameof && settings && get && set && fromuri && touri &&
               release && operationtype && enumeration && operationerror && releaseerror &&
               quarkname;
    }
    // The id of a class's signal; the signals of a class are known once the class is.
    unsigned signal(unsigned long type, const char* name) const {
        classref(type);
        return lookup(name, type);
    }
};

const Gtk& gtk() {
    static const Gtk functions;
    return functions;
}
#endif

// The diversions standing, the newest last: a print started while another one's dialog is up
// runs to its end inside it, so its job belongs to the newest.
std::vector<FilePrinterDiversion*>& standing() {
    static std::vector<FilePrinterDiversion*> diversions;
    return diversions;
}

} // namespace

FilePrinterDiversion::FilePrinterDiversion() {
#ifdef __WXGTK__
    const Gtk& g = gtk();
    if (!g.found()) {
        reporthookfailure(kHook, wxT("GTK's print job functions were not found"));
        return;
    }
    m_uJobSignal = g.signal(g.jobtype(), "status-changed");
    m_uOperationSignal = g.signal(g.operationtype(), "done");
    if (m_uJobSignal == 0 || m_uOperationSignal == 0) {
        reporthookfailure(kHook, wxT("GTK's print jobs and operations lack their signals"));
        return;
    }
    m_ulJobHook = g.addhook(m_uJobSignal, 0, onjobstatus, this, nullptr);
    m_ulOperationHook = g.addhook(m_uOperationSignal, 0, onoperationdone, this, nullptr);
    standing().push_back(this);
#endif
}

FilePrinterDiversion::~FilePrinterDiversion() {
#ifdef __WXGTK__
    if (m_ulJobHook != 0)
        gtk().removehook(m_uJobSignal, m_ulJobHook);
    if (m_ulOperationHook != 0)
        gtk().removehook(m_uOperationSignal, m_ulOperationHook);
#endif
    auto& diversions = standing();
    diversions.erase(std::remove(diversions.begin(), diversions.end(), this), diversions.end());
    if (!m_strFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_strFolder, ignored);
    }
}

int FilePrinterDiversion::onjobstatus(void*, unsigned count, const void* values, void* data) {
#ifdef __WXGTK__
    auto* self = static_cast<FilePrinterDiversion*>(data);
    const Gtk& g = gtk();
    void* job = count > 0 ? g.object(values) : nullptr;
    if (!job)
        return 1;
    const int status = g.status(job);
    if (status == kSendingData && !self->m_pJob && !self->diverted() && standing().back() == self) {
        self->divert(job);
    } else if ((status == kFinished || status == kFinishedAborted) && job == self->m_pJob) {
        g.set(g.settings(job), kOutputUri, self->m_strChosenUri.c_str());
        self->m_pJob = nullptr;
    }
#else
    (void)count, (void)values, (void)data;
#endif
    return 1; // stay installed
}

int FilePrinterDiversion::onoperationdone(void*, unsigned count, const void* values, void* data) {
#ifdef __WXGTK__
    auto* self = static_cast<FilePrinterDiversion*>(data);
    const Gtk& g = gtk();
    const auto* value = static_cast<const GlibValue*>(values);
    void* operation = count > 1 ? g.object(value) : nullptr;
    // The job's failure, or that of GTK's own spooling of the pages, is the operation's once it
    // is done; GTK has it only when the result says so.
    if (!operation || !self->diverted() || self->m_bFailed ||
        g.enumeration(value + 1) != kResultError)
        return 1;
    void* error = nullptr;
    g.operationerror(operation, &error);
    self->m_bFailed = true;
    if (error) {
        const auto* failure = static_cast<GlibError*>(error);
        self->m_iFailure = errorof(g.quarkname(failure->domain), failure->code);
        g.releaseerror(error);
    }
#else
    (void)count, (void)values, (void)data;
#endif
    return 1; // stay installed
}

void FilePrinterDiversion::divert(void* job) {
#ifdef __WXGTK__
    const Gtk& g = gtk();
    void* printer = g.printer(job);
    void* backend = printer ? g.backend(printer) : nullptr;
    const char* type = backend ? g.nameof(backend) : nullptr;
    if (!type || std::strcmp(type, kFileBackend) != 0)
        return;
    void* settings = g.settings(job);
    const char* uri = settings ? g.get(settings, kOutputUri) : nullptr;
    if (!uri) {
        // The dialog always names the file; without a name GTK would make one up.
        reporthookfailure(kHook, wxT("the file printer's job names no file"));
        return;
    }
    char* chosen = g.fromuri(uri, nullptr, nullptr);
    if (!chosen)
        return; // no local file: GTK's own way
    const wxString target(chosen, *wxConvFileName);
    g.release(chosen);

    // A folder of our own: nobody else can put a link in the place of the file GTK writes. Where
    // none can be made GTK is sent there all the same: it fails and says why, and the file chosen
    // stays as it is.
    std::string folder = std::string(wxFileName::GetTempDir().fn_str()) + "/qpl-print-XXXXXX";
    if (mkdtemp(folder.data()))
        m_strFolder = folder;
    else
        m_iFolderError = errno;
    const std::string temporary = folder + "/print";
    char* temporaryuri = g.touri(temporary.c_str(), nullptr, nullptr);
    if (!temporaryuri) {
        reporthookfailure(kHook, wxT("a temporary file has no URI"));
        return;
    }
    m_strChosenUri = uri;
    g.set(settings, kOutputUri, temporaryuri);
    g.release(temporaryuri);
    m_pJob = job;
    m_strTarget = target;
    m_strTemporary = wxString(temporary.c_str(), *wxConvFileName);
#else
    (void)job;
#endif
}
