// libFuzzer target: any bytes given to the data-packet reader either load a
// complete dataset (which must then save and load again) or are refused with
// EZqError. Anything else (a crash, another exception, a sanitizer report) is a
// finding; keep its input as a test in tests/framework/DataPacketTest.cpp.
#include "ZqDataSet.h"
#include "ZqExceptions.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
  TZqClientDataSet ds;
  try {
    ds.LoadFromBytes(bytes, QStringLiteral("fuzz"));
  } catch (const EZqError &) {
    return 0;
  }
  for (ds.First(); !ds.Eof(); ds.Next())
    for (int i = 0; i < ds.FieldCount(); ++i)
      (void)ds.Fields(i)->DisplayText();
  for (auto format : {TZqClientDataSet::PacketFormat::Binary, TZqClientDataSet::PacketFormat::Xml}) {
    TZqClientDataSet back;
    try {
      back.LoadFromBytes(ds.SaveToBytes(format));
    } catch (const EZqError &e) {
      // A packet we wrote ourselves must read back.
      __builtin_trap();
    }
    if (back.RecordCount() != ds.RecordCount())
      __builtin_trap();
  }
  return 0;
}
