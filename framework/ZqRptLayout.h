#pragma once
// Report layouts: our own XML form, written by hand and reviewed as code.
// Measures are millimetres, font sizes points.
//
//   <report title="Elenco dipendenti">
//     <page size="A4" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
//     <font family="DejaVu Sans" size="9"/>                  default font of the items
//     <variable name="Titolo" expr="'Mese di ' + par.SMESLDESC"/>
//     <band type="PageHeader" height="12">
//       <text x="0" y="0" w="190" h="6" size="12" bold="1" align="center">[Titolo]</text>
//     </band>
//     <band type="GroupHeader" condition="elenco.SCALSDESC" height="8" page-break-before="1">...</band>
//     <band type="MasterData" dataset="elenco" height="6" keep-together="1">
//       <field x="0" y="0" w="60" h="5" expr="elenco.SANACOGNOME"/>
//     </band>
//     <band type="DetailData" dataset="righe" height="5">
//       <field x="120" y="0" w="30" h="5" expr="righe.FIMPORTO" format="#,##0.00" empty-zero="1" align="right"/>
//     </band>
//     <band type="DetailFooter" height="6">
//       <text x="90" y="0" w="60" h="5" format="#,##0.00" align="right">Totale [SUM(righe.FIMPORTO)]</text>
//     </band>
//     (a detail record may carry records of its own, written between its
//      DetailData and DetailFooter:
//     <band type="SubDetailHeader" height="5">...</band>
//     <band type="SubDetailData" dataset="voci" height="5">...</band>
//     <band type="SubDetailFooter" height="5">...</band>)
//     <band type="GroupFooter" height="6">...</band>
//     <band type="PageFooter" height="8">
//       <text x="0" y="2" w="190" h="5" align="right">Pagina [PAGE#] di [TOTALPAGES]</text>
//     </band>
//   </report>
//
// Band types: ReportHeader, ReportFooter, PageHeader, PageFooter,
// MasterHeader, GroupHeader, MasterData, DetailHeader, DetailData,
// SubDetailHeader, SubDetailData, SubDetailFooter, DetailFooter, GroupFooter,
// MasterFooter, Child. Body bands are written in printing order: a master
// section is [MasterHeader] GroupHeader* MasterData (DetailHeader? DetailData
// (SubDetailHeader? SubDetailData SubDetailFooter?)* DetailFooter?)*
// GroupFooter* [MasterFooter]; the sub-details print under every record of
// the detail band before them, as the details print under every master
// record (three levels: a project, its people, each person's rows); group
// footers close the groups from the innermost out; a layout may hold several
// master sections one after the other. A Child band names its parent band
// (parent="...") and prints right after it.
//
// Band attributes: type, name, height, dataset (the three data bands),
// condition (GroupHeader: an expression; a new group starts when its value
// changes), parent (Child), page-break-before, page-break-after,
// keep-together (MasterData: the record with its details on one page when
// they fit), repeat (GroupHeader, DetailHeader, SubDetailHeader: printed again at the top of a
// new page), first-page / last-page (PageHeader, PageFooter, default 1),
// print-if (an expression; the band prints only when it is true).
//
// Items: <text> (its content, with [expression] parts; "[[" is a "["),
// <field expr="..."/>, <line/> (from x,y to x+w,y+h), <box/>, <image
// file="..."/> or <image expr="dataset.BLOBFIELD"/>. Common attributes: name,
// x, y, w, h, print-if. Text and field: font, size, bold, italic, underline,
// color, align (left, center, right, justify), valign (top, center, bottom),
// wrap (default 1), stretch (the item, and its band, grow to show the whole
// text), format (a number or date mask, see ZqRptFormat.h), empty-zero,
// frame (any of "LTRB", or "all"), frame-width, fill. Line and box: width,
// color, fill (box), stretch (grow with the band). Image: keep-aspect.
//
// The <report> element may also carry id, folder, version and note: the
// definition of a layout source that a packing tool gathers into one file.
//
// Report variables may also come apart from the layout (the definition's
// variables), in the form <variables><variable name="..." expr="..."/></variables>.

#include <QColor>
#include <QString>
#include <QVector>

enum class TZqRptBandType {
  ReportHeader,
  ReportFooter,
  PageHeader,
  PageFooter,
  MasterHeader,
  GroupHeader,
  MasterData,
  DetailHeader,
  DetailData,
  DetailFooter,
  GroupFooter,
  MasterFooter,
  Child,
  SubDetailHeader,
  SubDetailData,
  SubDetailFooter
};

enum class TZqRptItemType { Text, Field, Line, Box, Image };

struct TZqRptFont {
  QString family = QStringLiteral("DejaVu Sans");
  double size = 9;
  bool bold = false, italic = false, underline = false;
  bool operator==(const TZqRptFont &) const = default;
};

enum TZqRptFrameSide { fsLeft = 1, fsTop = 2, fsRight = 4, fsBottom = 8 };

struct TZqRptItem {
  TZqRptItemType type = TZqRptItemType::Text;
  QString name;
  double x = 0, y = 0, w = 0, h = 0;
  QString text; // Text: the content with [expression] parts
  QString expr; // Field, Image: the expression
  QString file; // Image: a file, relative to the layouts' folder
  QString printIf;
  TZqRptFont font;
  QColor color = Qt::black;
  QColor fill;                 // invalid: none
  int align = 0x0001 | 0x0020; // Qt::AlignLeft | Qt::AlignTop
  bool wrap = true;
  bool stretch = false;
  QString format;
  bool emptyWhenZero = false;
  int frame = 0; // TZqRptFrameSide bits
  double frameWidth = 0.2;
  double lineWidth = 0.2; // Line, Box
  bool keepAspect = true;
  int line = 0; // line in the layout text
};

struct TZqRptBand {
  TZqRptBandType type = TZqRptBandType::MasterData;
  QString name;
  double height = 0;
  QString dataset;   // MasterData, DetailData, SubDetailData
  QString condition; // GroupHeader
  QString parent;    // Child
  QString printIf;
  bool pageBreakBefore = false;
  bool pageBreakAfter = false;
  bool keepTogether = false;
  bool repeat = false;
  bool onFirstPage = true, onLastPage = true;
  QVector<TZqRptItem> items;
  int line = 0;
};

struct TZqRptPageSetup {
  double width = 210, height = 297; // as printed (orientation applied)
  bool landscape = false;
  double left = 10, top = 10, right = 10, bottom = 10;
};

struct TZqRptVariable {
  QString name;
  QString expr;
};

// The printing structure of the body bands, as indexes into Bands.
struct TZqRptSubDetailSection {
  int header = -1, data = -1, footer = -1;
};
struct TZqRptDetailSection {
  int header = -1, data = -1, footer = -1;
  QVector<TZqRptSubDetailSection> subDetails; // per record of data
};
struct TZqRptGroupSection {
  int header = -1, footer = -1;
};
struct TZqRptMasterSection {
  int header = -1, data = -1, footer = -1;
  QVector<TZqRptGroupSection> groups; // outermost first
  QVector<TZqRptDetailSection> details;
};

class TZqRptLayout {
public:
  // The report the layout belongs to ("11000"), for messages.
  QString Id;
  QString Title;
  TZqRptPageSetup Page;
  TZqRptFont DefaultFont;
  QVector<TZqRptVariable> Variables;
  QVector<TZqRptBand> Bands;
  // Structure, derived from Bands by Parse.
  int ReportHeader = -1, ReportFooter = -1, PageHeader = -1, PageFooter = -1;
  QVector<TZqRptMasterSection> Masters;
  QVector<QVector<int>> Children; // per band, its child bands in order
  // Folder that relative image files are read from.
  QString BaseDir;

  // EZqError "Report <id>: ..." naming the line, the band and what is wrong.
  static TZqRptLayout Parse(const QByteArray &xml, const QString &id);
  // Adds the variables of a separate variables text; an empty text adds none.
  void ParseVariables(const QByteArray &xml);

  int FindBand(const QString &name) const; // ignoring case; -1 when missing
  // "Report 11000", or "Report" when the layout has no id.
  QString Subject() const;
};

QString zqRptBandTypeName(TZqRptBandType type);
