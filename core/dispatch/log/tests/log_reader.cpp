#include "dispatch/log/tests/log_reader.h"
#include "testsupport/python_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

const char* script = R"PY(
import struct, sys
data = open(sys.argv[1], 'rb').read()
out = sys.stdout.buffer
def say(text): out.write((text + '\n').encode('utf-8'))
magic, r, w = struct.unpack_from('<4sII', data, 0)
say('header %s %d %d %d' % (magic.decode('latin-1'), r, w, len(data)))
def walk(start, end):
    at = start
    while at < end:
        length, stamp = struct.unpack_from('<II', data, at)
        if length < 8 or at + length > end:
            raise SystemExit('bad record length %d at %d' % (length, at))
        payload = data[at + 8:at + length]
        category, code, level, count = struct.unpack_from('<IIII', payload, 0)
        fields = []
        p = 16
        for i in range(count):
            kind = payload[p]; p += 1
            if kind in (1, 3):
                nul = payload.index(b'\0', p)
                text = payload[p:nul].decode('cp1250'); p = nul + 1
                if kind == 3:
                    text += '=%d' % struct.unpack_from('<I', payload, p)[0]; p += 4
                fields.append(text)
            elif kind == 2:
                fields.append('%d' % struct.unpack_from('<I', payload, p)[0]); p += 4
            elif kind == 4:
                n = struct.unpack_from('<I', payload, p)[0]; p += 4 + n
                fields.append('bytes:%d' % n)
            else:
                raise SystemExit('bad field type %d at %d' % (kind, at))
        if p != len(payload):
            raise SystemExit('payload of %d bytes holds %d at %d' % (len(payload), p, at))
        say('record %d %d %d %d %s' % (category, code, level, stamp, '|'.join(fields)))
        at += length
    if at != end:
        raise SystemExit('records overrun %d' % end)
if r < w:
    walk(r, w)
else:
    walk(r, len(data))
    walk(12, w)
say('end')
)PY";

}  // namespace

readLog readWithPython(const std::filesystem::path& file) {
  readLog log;
  vl::testing::CommandRun run =
      vl::testing::runPython(file.parent_path().string(), script, {file.string()});
  int status = run.exitCode;
  std::istringstream in(run.output);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word;
    words >> word;
    if (word == "header") {
      words >> log.magic >> log.readOffset >> log.writeOffset >> log.size;
    } else if (word == "record") {
      readRecord record{};
      words >> record.category >> record.code >> record.level >> record.stamp;
      words.get();
      std::getline(words, record.fields);
      log.records.push_back(record);
    } else if (word == "end") {
      log.ok = status == 0;
    } else {
      log.error += line + "\n";
    }
  }
  return log;
}
