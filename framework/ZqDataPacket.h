#pragma once
// The client dataset's file form, the data packet. A packet holds the field
// definitions and the records in their natural order; the change log is merged
// before a dataset is saved, so a packet never carries pending changes, and
// calculated fields are not saved.
//
// Binary form (all numbers little-endian):
//   0   4  signature 96 19 E0 BD
//   4   4  int32 1
//   8   4  int32 24 (offset of the first field descriptor)
//   12  2  number of fields
//   14  4  number of records
//   18  4  int32 3
//   22  2  size of the header up to the first record
//   24  ..  one descriptor per field, then 2 bytes: number of dataset properties (0)
// Field descriptor: name length (1), name (8-bit characters; we write UTF-8),
// field size (2), field type (2), attributes (2: 2 read-only, 4 required),
// number of properties (2), then each property: name length (1), name, value
// size (2), value type (2: 2 = unsigned 16-bit integer), value.
// Field types and their sizes:
//   1 integer (4)            2 large integer (8)     3 currency, ten-thousandths (8)
//   4 float, IEEE double (8) 5 date, Julian day (4)  6 date-time, wall-clock ms from Julian day 0 (8)
//   7 boolean, 0/1 (1)
//   0x4A text: Unicode string (10) + varying-length flag (0x40); the field size is
//        the width of the length prefix (2), property "WIDTH" = maximum bytes
//        (2 × characters)
//   0x4B memo, UTF-16 text with a 4-byte length prefix (field size 4)
//   0x4C blob, bytes with a 4-byte length prefix (field size 4)
// Records follow the header with nothing between them: a status byte (0), the
// null flags (two bits per field, field i in bits 2i..2i+1 counted from the
// low bit of the first byte; 1 = null), then the value of every field that is
// not null (nothing for a null one). Texts are the byte length followed by the
// UTF-16LE characters, without terminator.
//
// XML form (UTF-8), for files a developer reads and edits:
//   <ZqDataPacket version="1">
//     <Fields>
//       <Field name="anno" type="Integer" readOnly="1"/>
//       <Field name="CODICE_CATASTALE" type="String" size="255" required="1"/>
//     </Fields>
//     <Records>
//       <Record><V>2006</V><V>A001</V></Record>
//       <Record><V null="1"/><V enc="base64">...</V></Record>
//     </Records>
//   </ZqDataPacket>
// Types by name (Integer, LargeInt, Currency, Float, String, Date, DateTime,
// Boolean, Memo, Blob); one <V> per field in field order. Values: integers in
// decimal, currency with "." and four decimals, floats in the shortest text
// that reads back exactly, dates "yyyy-mm-dd", date-times
// "yyyy-mm-ddThh:mm:ss.zzz", booleans 0/1, blobs in base64. A text that XML
// cannot carry as it is (control characters, a carriage return, a lone
// surrogate) is written as base64 of its UTF-16LE bytes with enc="base64".
//
// Reading accepts either form. A packet that is truncated, has a wrong
// signature, an unknown field type or any inconsistency raises EZqError
// "File "x" non valido: ..." (or "Dati non validi: ..." without a file name);
// the dataset it was meant for is left as it was.

#include <QByteArray>
#include <QString>

#include <memory>

class TZqDataSetData;

class TZqDataPacket {
public:
  static QByteArray WriteBinary(const TZqDataSetData &data);
  static QByteArray WriteXml(const TZqDataSetData &data);
  // A complete, active storage read from either form.
  static std::shared_ptr<TZqDataSetData> Read(const QByteArray &bytes, const QString &sourceName);

  static constexpr unsigned char Signature[4] = {0x96, 0x19, 0xE0, 0xBD};
  // The largest packet file read: the biggest the office is delivered (the
  // municipal surcharges of every year) is a few megabytes, and a packet takes
  // several times its size in memory once read.
  static constexpr qint64 MaxFileBytes = 100 * 1024 * 1024;
};
