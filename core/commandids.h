#pragma once

// Every command and window id of the program, named once. The shell, the subsystems, core (the
// calculation reads the calculation window's stop commands) and the tests all include this header,
// so an id is never a bare number anywhere else. The numbers are part of the program: stored
// settings, help topics and the window manager's list rely on them, so they never change.
// New ids go here in numeric order.

#include <wx/defs.h>

// The extra-marks selection: its buttons, its group choice, the "All" box of each row and the
// cells of the grid (ID_EMSEL_CELL + row x columns + column).
constexpr int ID_EMSEL_OK = 0;
constexpr int ID_EMSEL_DEFAULT = 2;
constexpr int ID_EMSEL_UP = 4;
constexpr int ID_EMSEL_DOWN = 5;
constexpr int ID_EMSEL_PREVIOUSTICKETS = 6;
constexpr int ID_EMSEL_NEXTTICKETS = 7;
constexpr int ID_EMSEL_GROUP = 8;
constexpr int ID_EMSEL_ALL = 9;
constexpr int ID_EMSEL_CELL = 24;

// The arrow buttons of a chart page: this id plus 4 x the index of the bar plus the button.
constexpr int ID_CHARTS_FIRSTARROW = 10;

// Ids the GUI library defines itself; the program's menus use them as they are.
constexpr int ID_FILE_OPEN = 5000;
constexpr int ID_FILE_CLOSE = 5001;
constexpr int ID_FILE_NEW = 5002;
constexpr int ID_FILE_SAVE = 5003;
constexpr int ID_FILE_SAVEAS = 5004;
constexpr int ID_FILE_EXIT = 5006;
constexpr int ID_EDIT_UNDO = 5007;
constexpr int ID_EDIT_REDO = 5008;
constexpr int ID_FILE_PRINT = 5010;
constexpr int ID_FILE_PREVIEW = 5013;
constexpr int ID_HELP_ABOUT = 5014;
constexpr int ID_HELP_CONTENTS = 5015;
constexpr int ID_BUTTON_CANCEL = 5101;
static_assert(wxID_OPEN == ID_FILE_OPEN && wxID_CLOSE == ID_FILE_CLOSE && wxID_NEW == ID_FILE_NEW &&
              wxID_SAVE == ID_FILE_SAVE && wxID_SAVEAS == ID_FILE_SAVEAS &&
              wxID_EXIT == ID_FILE_EXIT && wxID_PRINT == ID_FILE_PRINT &&
              wxID_PREVIEW == ID_FILE_PREVIEW && wxID_ABOUT == ID_HELP_ABOUT &&
              wxID_HELP_CONTENTS == ID_HELP_CONTENTS && wxID_CANCEL == ID_BUTTON_CANCEL);
static_assert(wxID_UNDO == ID_EDIT_UNDO && wxID_REDO == ID_EDIT_REDO);

// The controls of the format editor's ticket numbers dialog and extra marks editor; the ids
// are their own within each dialog.
constexpr int ID_EME_NEWGROUP = 0;
constexpr int ID_EME_DELETEGROUP = 1;
constexpr int ID_TN_PRINT = 1;
constexpr int ID_EME_GROUPUP = 2;
constexpr int ID_TN_FONTSIZE = 2;
constexpr int ID_EME_GROUPDOWN = 3;
constexpr int ID_TN_FORMAT = 3;
constexpr int ID_EME_ONLYONE = 4;
constexpr int ID_EME_NEWMARK = 5;
constexpr int ID_EME_DELETEMARK = 6;
constexpr int ID_TN_OK = 6;
constexpr int ID_EME_MARKUP = 7;
constexpr int ID_TN_APPLY = 7;
constexpr int ID_EME_MARKDOWN = 8;
constexpr int ID_TN_DEFAULT = 8;
constexpr int ID_EME_OK = 9;
constexpr int ID_TN_VERTICAL = 9;
constexpr int ID_TN_HORIZONTAL = 10;
constexpr int ID_EME_APPLY = 11;
constexpr int ID_EME_GROUPCHOICE = 12;
constexpr int ID_EME_MARKCHOICE = 13;
constexpr int ID_EME_GROUPNAME = 14;
constexpr int ID_EME_MARKNAME = 15;
constexpr int ID_EME_VERTICAL = 16;
constexpr int ID_EME_HORIZONTAL = 17;
constexpr int ID_EME_SIZE = 18;

// Number entries: the text of entry i is 7000 + i, its spin button 7050 + i.
constexpr int ID_NUMBERENTRY_TEXT = 7000;
constexpr int ID_NUMBERENTRY_SPIN = 7050;

// Option pages and notebook frames.
constexpr int ID_OPTIONS_OK = 7100;
constexpr int ID_OPTIONS_APPLY = 7101;
constexpr int ID_OPTIONS_DEFAULT = 7102;
// The page turners of the filter page of the charts.
constexpr int ID_FILTERCHARTS_PREVIOUS = 7103;
constexpr int ID_FILTERCHARTS_NEXT = 7104;
// The hidden buttons of the keys of number entries, reached by accelerators.
constexpr int ID_KEY_STEPUP = 7105;
constexpr int ID_KEY_STEPDOWN = 7106;
constexpr int ID_KEY_PAGEUP = 7107;
constexpr int ID_KEY_PAGEDOWN = 7108;
constexpr int ID_KEY_CLOSE = 7109;
constexpr int ID_NOTEBOOKFRAME_HELP = 7111;
constexpr int ID_TOOLBAR = 7112;

// The grid editors' Data and Edit Cells menus.
constexpr int ID_GRID_APPLY = 7113;
constexpr int ID_GRID_APPLYANDCLOSE = 7114;
constexpr int ID_GRID_CLOSE = 7115;
constexpr int ID_GRID_CUT = 7116;
constexpr int ID_GRID_COPY = 7117;
constexpr int ID_GRID_DELETE = 7118;
constexpr int ID_GRID_ADDGROUP = 7119;
constexpr int ID_GRID_ADDGROUPS = 7120;
constexpr int ID_GRID_PASTE = 7121;
constexpr int ID_GRID_HELP = 7122;

// The Window menu: one block of 50 ids per entry kind, one id per frame in the main frame's list.
constexpr int ID_WINDOW_MINIMIZE = 7123;
constexpr int ID_WINDOW_MINIMIZEALL = 7173;
constexpr int ID_WINDOW_ZOOM = 7223;
constexpr int ID_WINDOW_CLOSE = 7273;
constexpr int ID_WINDOW_NEXT = 7323;
constexpr int ID_WINDOW_FIRSTFRAME = 7373;
constexpr int ID_WINDOW_LASTFRAME = 7422;

// The main frame's commands.
constexpr int ID_SAVEASTEXTFILE = 7443;
constexpr int ID_LANGUAGE = 7444;
constexpr int ID_HELPLANGUAGE = 7445;
constexpr int ID_DEFAULTOPTIONS = 7446;
constexpr int ID_DEFAULTPDFOPTIONS = 7447;
constexpr int ID_MOREOPTIONS = 7448;
constexpr int ID_EXAMPLE = 7450;
constexpr int ID_LOG = 7451;
constexpr int ID_CREATEPDF = 7452;
constexpr int ID_IMPORTTEXTFILE = 7454;

// Frames of the shell.
constexpr int ID_MAINFRAME = 7457;
constexpr int ID_DOCUMENTCHILDFRAME = 7458;
constexpr int ID_TEXTCHILDFRAME = 7459;
constexpr int ID_OPTIONSFRAME = 7460;

// The window of the default PDF settings.
constexpr int ID_DEFAULTPDFFORMATFRAME = 7461;
constexpr int ID_DEFAULTPDFFORMATPANEL = 7462;
constexpr int ID_DEFAULTPDFFORMAT_HELP = 7463;

// The language dialogs: their o&k buttons and radio boxes.
constexpr int ID_LANGUAGEDIALOG_OK = 7464;
constexpr int ID_LANGUAGEDIALOG_RADIO = 7465;
constexpr int ID_HELPLANGUAGEDIALOG_OK = 7466;
constexpr int ID_HELPLANGUAGEDIALOG_RADIO = 7467;

// The pages of the PDF settings.
constexpr int ID_PDFFORMAT_OK = 7474;
constexpr int ID_PDFFORMAT_DEFAULT = 7475;
constexpr int ID_PDFFORMAT_APPLY = 7476;
constexpr int ID_PDFFORMAT_CHOICE = 7477;
constexpr int ID_PDFFORMAT_CHECKBOX = 7478;
constexpr int ID_PDFFORMAT_PAGECHOICE = 7479;
constexpr int ID_PDFFORMAT_UNITS = 7480;
constexpr int ID_PDFFORMAT_PERMISSION = 7481;
constexpr int ID_PDFFORMAT_SECURITY = 7482;
constexpr int ID_PDFFORMAT_PASSWORD = 7483;
constexpr int ID_PDFFORMAT_DESCRIPTION = 7484;
constexpr int ID_PDFFORMAT_HEADER = 7486;
constexpr int ID_PDFFORMAT_FOOTER = 7487;
constexpr int ID_PDFFORMAT_SHOWFILENAME = 7488;
constexpr int ID_PDFFORMAT_SHOWDATE = 7489;
constexpr int ID_PDFFORMAT_SHOWPATH = 7490;
constexpr int ID_PDFFORMAT_SHOWTIME = 7491;
constexpr int ID_PDFFORMAT_KEYUP = 7492;
constexpr int ID_PDFFORMAT_KEYDOWN = 7493;
constexpr int ID_PDFFORMAT_KEYPAGEUP = 7494;
constexpr int ID_PDFFORMAT_KEYPAGEDOWN = 7495;
constexpr int ID_PDFFORMAT_KEYCLOSE = 7496;

// A document's commands.
constexpr int ID_CALCULATE = 7498;
constexpr int ID_CHARTS = 7499;
constexpr int ID_POTENTIAL = 7500;
constexpr int ID_STOPHIGHLIGHTING = 7501;
constexpr int ID_INPUT = 7502;
constexpr int ID_OPTIONS = 7503;
constexpr int ID_OVERBETTING = 7504;
constexpr int ID_POOLING = 7505;
constexpr int ID_CONDITIONS = 7506;
constexpr int ID_STATISTICS = 7507;
constexpr int ID_STANDARDFILTER = 7508;
constexpr int ID_PROFESSIONALFILTER = 7509;
constexpr int ID_DECIMATE = 7510;

// The distribution view's display modes and walks.
constexpr int ID_TIPSNORMAL = 7511;
constexpr int ID_TIPSCOLOURED = 7512;
constexpr int ID_FAVOURITESNORMAL = 7513;
constexpr int ID_FAVOURITESCOLOURED = 7514;
constexpr int ID_CURRENTDISTRIBUTION = 7515;
constexpr int ID_COMPLETEDISTRIBUTION = 7516;
constexpr int ID_NEXTTICKET = 7517;
constexpr int ID_PREVIOUSTICKET = 7518;
constexpr int ID_LASTTICKET = 7519;
constexpr int ID_FIRSTTICKET = 7520;
constexpr int ID_NEXTLINE = 7521;
constexpr int ID_PREVIOUSLINE = 7522;

// Preferences and tickets.
constexpr int ID_DEFAULTPOOLING = 7524;
constexpr int ID_DEFAULTCONDITIONS = 7525;
constexpr int ID_PRINTTICKETS = 7526;
constexpr int ID_SELECTFORMAT = 7527;
constexpr int ID_FORMATEDITOR = 7528;

// The format editor's own commands.
constexpr int ID_FE_NEW = 7529;
constexpr int ID_FE_OPEN = 7530;
constexpr int ID_FE_SAVE = 7532;
constexpr int ID_FE_CLOSEFILE = 7533;
constexpr int ID_FE_SAVEAS = 7534;
constexpr int ID_FE_TESTPRINT = 7535;
constexpr int ID_FE_TESTPRINTPREVIEW = 7537;
constexpr int ID_FE_DIRECTION = 7538;
constexpr int ID_FE_JUSTIFICATION = 7539;
constexpr int ID_FE_RATIO = 7540;
constexpr int ID_FE_MATCHES = 7541;
constexpr int ID_FE_LINES = 7542;
constexpr int ID_FE_TIPSORDER = 7543;
constexpr int ID_FE_XSIZE = 7544;
constexpr int ID_FE_XSPACE = 7545;
constexpr int ID_FE_SIDES = 7546;
constexpr int ID_FE_MATCHSPACES = 7547;
constexpr int ID_FE_TICKETNUMBERS = 7548;
constexpr int ID_FE_LINESPACES = 7549;
constexpr int ID_FE_EDITEXTRAMARKS = 7550;
constexpr int ID_FE_DEFAULTEXTRAMARKS = 7551;
constexpr int ID_FE_HELP = 7552;

// Tool windows.
constexpr int ID_INPUTFRAME = 7553;
constexpr int ID_OVERBETTINGFRAME = 7554;
constexpr int ID_OVERBETTING_HELP = 7555;
constexpr int ID_POOLINGFRAME = 7556;
constexpr int ID_DEFAULTPOOLINGFRAME = 7557;
constexpr int ID_POOLING_HELP = 7558;
constexpr int ID_STANDARDFILTERFRAME = 7559;
constexpr int ID_PROFESSIONALFILTERFRAME = 7560;
constexpr int ID_CALCULATIONFRAME = 7561;
constexpr int ID_STATISTICSFRAME = 7562;
constexpr int ID_FORMATEDITORFRAME = 7564;
constexpr int ID_CONDITIONSFRAME = 7565;
constexpr int ID_DEFAULTCONDITIONSFRAME = 7566;
constexpr int ID_CHARTSFRAME = 7567;
constexpr int ID_DECIMATIONFRAME = 7568;
constexpr int ID_POTENTIALFRAME = 7569;
constexpr int ID_POTENTIAL_HELP = 7570;
constexpr int ID_MOREOPTIONSFRAME = 7571;
// The pages of the charts and decimation window; both tips-per-line pages carry the same id.
constexpr int ID_CHARTS_PROBABILITYPAGE = 7572;
constexpr int ID_CHARTS_TIPSPAGE = 7573;
constexpr int ID_CHARTS_EQUALSPAGE = 7574;
constexpr int ID_CHARTS_TIPSPERLINEPAGE = 7575;
constexpr int ID_CHARTS_FILTERPAGE = 7576;
constexpr int ID_OPTIONSFRAME_HELP = 7577;

// The document options page.
constexpr int ID_DOCOPTIONS_OK = 7579;
constexpr int ID_DOCOPTIONS_APPLY = 7580;
constexpr int ID_DOCOPTIONS_DEFAULT = 7581;
constexpr int ID_DOCOPTIONS_SORTRADIO = 7582;
constexpr int ID_DOCOPTIONS_MATCHES = 7583;
constexpr int ID_DOCOPTIONS_LINES = 7584;
constexpr int ID_DOCOPTIONS_LINESSPIN = 7585;
constexpr int ID_DOCOPTIONS_LINESPERTICKET = 7586;
constexpr int ID_DOCOPTIONS_NOTATION = 7587;
constexpr int ID_DOCOPTIONS_SORTDETAIL = 7588;
constexpr int ID_DOCOPTIONS_ROUNDS = 7589;
constexpr int ID_DOCOPTIONS_ROUNDSSPIN = 7590;
constexpr int ID_DOCOPTIONS_UNSUCCESSFULTRIES = 7591;
constexpr int ID_DOCOPTIONS_UNSUCCESSFULTRIESSPIN = 7592;
constexpr int ID_DOCOPTIONS_DIFFERENCE = 7593;
constexpr int ID_DOCOPTIONS_DIFFERENCESPIN = 7594;
constexpr int ID_DOCOPTIONS_EXTRATRIES = 7595;
constexpr int ID_DOCOPTIONS_EXTRATRIESSPIN = 7596;
constexpr int ID_DOCOPTIONS_KEYUP = 7597;
constexpr int ID_DOCOPTIONS_KEYDOWN = 7598;
constexpr int ID_DOCOPTIONS_KEYPAGEUP = 7599;
constexpr int ID_DOCOPTIONS_KEYPAGEDOWN = 7600;

// The calculation window's commands.
constexpr int ID_FREEZE = 7601;
constexpr int ID_THAW = 7602;
constexpr int ID_CLOSECALCULATIONWINDOW = 7603;
constexpr int ID_CALCULATIONWINDOW_CALCULATE = 7604;
constexpr int ID_NOMOREROUNDS = 7605;
constexpr int ID_STOPROUND = 7606;
constexpr int ID_STOPCALCULATION = 7607;
constexpr int ID_CALCULATIONWINDOW_HELP = 7608;
constexpr int ID_STATISTICS_HELP = 7609;

// The conditions window: its pages' controls, the keys of the probability entries and the
// rows of the limits page.
constexpr int ID_CONDITIONS_ENABLE = 7613;
constexpr int ID_CONDITIONS_EXPLANATION = 7614;
constexpr int ID_CONDITIONS_COLUMNHEADER = 7615;
constexpr int ID_CONDITIONS_ROWLABEL = 7616;
constexpr int ID_CONDITIONS_TIPSLABEL = 7617;
constexpr int ID_CONDITIONS_VALUETEXT = 7618;
constexpr int ID_CONDITIONS_AVERAGE = 7619;
constexpr int ID_CONDITIONS_MATCHBOX = 7620;
constexpr int ID_CONDITIONS_VALUE = 7640;
constexpr int ID_CONDITIONS_MAXIMUMTEXT = 7641;
constexpr int ID_CONDITIONS_MINIMUMSPIN = 7642;
constexpr int ID_CONDITIONS_MAXIMUMSPIN = 7643;
constexpr int ID_CONDITIONS_STEPUP = 7644;
constexpr int ID_CONDITIONS_STEPDOWN = 7645;
constexpr int ID_CONDITIONS_CLOSE = 7646;
constexpr int ID_CONDITIONS_LIMITCHOICE = 7647;
constexpr int ID_CONDITIONS_FIRSTROW = 7648;
constexpr int ID_CONDITIONS_LASTROW = 7652;
constexpr int ID_CONDITIONS_MOVEUP = 7653;
constexpr int ID_CONDITIONS_MOVEDOWN = 7654;
constexpr int ID_CONDITIONS_NOROW = 7655;

// The potential window: the timer of its progress dialog, its buttons and its boxes.
constexpr int ID_POTENTIAL_PROGRESSTIMER = 7656;
constexpr int ID_POTENTIAL_OK = 7658;
constexpr int ID_POTENTIAL_CANCEL = 7659;
constexpr int ID_POTENTIAL_APPLY = 7660;
constexpr int ID_POTENTIAL_DEFAULT = 7661;
constexpr int ID_POTENTIAL_SEARCH = 7662;
constexpr int ID_POTENTIAL_LOG = 7663;
constexpr int ID_POTENTIAL_CONDITION = 7664;
constexpr int ID_POTENTIAL_INCLUDE = 7665;

// The check boxes of the preferences.
constexpr int ID_PREF_MENUBITMAPS = 7667;
constexpr int ID_PREF_FIXEDSEED = 7670;
constexpr int ID_PREF_MULTIWINDOW = 7671;
constexpr int ID_PREF_EXPORTSORTED = 7672;
constexpr int ID_PREF_DECIMALCOMMA = 7673;
constexpr int ID_PREF_COMPLIANCE = 7674;
constexpr int ID_PREF_NOPROGRESS = 7675;
constexpr int ID_PREF_POOLEDNOLIMIT = 7676;
constexpr int ID_PREF_CONDITIONSBYNUMBERS = 7677;

// The over- and underbetting and pooling editors; the weight buttons carry one id per match.
constexpr int ID_OVERBETTING_ENABLE = 7679;
constexpr int ID_OVERBETTING_SLIDER = 7680;
constexpr int ID_OVERBETTING_ALLSLIDER = 7681;
constexpr int ID_POOLING_ENABLE = 7682;
constexpr int ID_POOLING_RADIO = 7683;
constexpr int ID_POOLING_ALLRADIO = 7684;
// Shared controls.
constexpr int ID_WEIGHTCHOICE = 7685;
constexpr int ID_POOLING_WEIGHT = 7686;
constexpr int ID_POOLING_LASTWEIGHT = 7705;
constexpr int ID_POOLING_FLOATING = 7706;
constexpr int ID_POOLING_SLIDER = 7707;
// The scale choice of the decimation pages.
constexpr int ID_CHARTS_SCALE = 7708;

// The options dialog of the XML ticket file.
constexpr int ID_PCS_PANEL = 7712;
constexpr int ID_PCS_JOKERS = 7713;
constexpr int ID_PCS_MAXIMUMTEXT = 7714;
constexpr int ID_PCS_MAXIMUMSPIN = 7715;
constexpr int ID_PCS_SAVE = 7716;

// The potential window's ticks of the outcomes: 3 per match, match m's tip t at FIRSTTICK + 3m + t.
// A block of their own, clear of the preferences and the editors that follow 7665.
constexpr int ID_POTENTIAL_FIRSTTICK = 7800;
constexpr int ID_POTENTIAL_LASTTICK = 7859;
