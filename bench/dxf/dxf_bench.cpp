// Loading and saving a drawing of 200,000 entities (lines, arcs,
// polylines, texts and inserts with two attributes each) as ASCII DXF:
// the host against python3-ezdxf reading the same file and dxflib parsing
// it. Peak memory is measured in a child process for each reader, so that
// the benchmark's own drawing does not count.
//
//   bench_dxf --probe=host|dxflib <file>   one load in this process; prints
//                                          its peak resident memory (kB)
//   bench_dxf --make=<count> <file>        writes the drawing of that many
//                                          entities (for timing whole loads)
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "gcdb/GcDbDatabase.h"
#include "gcdb/GcDbEntities.h"
#include "gcdb/GcDbSymbolTables.h"

#ifdef VL_HAVE_DXFLIB
#include "dl_creationadapter.h"
#include "dl_dxf.h"
#endif

namespace {

constexpr int kEntities = 200000;

std::u16string wide(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Writes the drawing of `count` entities to the file.
bool writeDrawing(const std::string& p, int count) {
  {
    GcDbDatabase db;
    GcDbBlockTable* bt = nullptr;
    db.getBlockTable(bt, GcDb::kForWrite);
    auto* door = new GcDbBlockTableRecord;
    door->setName(u"DVERE");
    GcDbObjectId doorId;
    bt->add(doorId, door);
    door->appendGcDbEntity(new GcDbLine(GcGePoint3d(0, 0, 0), GcGePoint3d(0.9, 0, 0)));
    door->appendGcDbEntity(new GcDbArc(GcGePoint3d(0, 0, 0), 0.9, 0, 1.5707963267948966));
    door->appendGcDbEntity(new GcDbAttributeDefinition(GcGePoint3d(0, 1, 0), u"", u"CISLO", u"Číslo"));
    door->appendGcDbEntity(new GcDbAttributeDefinition(GcGePoint3d(0, 1.5, 0), u"", u"TYP", u"Typ"));
    door->close();
    bt->close();
    GcDbLayerTable* lt = nullptr;
    db.getLayerTable(lt, GcDb::kForWrite);
    const GcChar* layerNames[] = {u"STĚNY", u"OKNA", u"DVEŘE", u"KÓTY", u"TEXTY"};
    GcDbObjectId layers[5];
    for (int i = 0; i < 5; ++i) {
      auto* rec = new GcDbLayerTableRecord;
      rec->setName(layerNames[i]);
      rec->setColor(GcCmColor::fromIndex(i + 1));
      lt->add(layers[i], rec);
      rec->close();
    }
    lt->close();
    GcDbBlockTableRecord* ms = nullptr;
    gcdbOpenObject(ms, db.modelSpaceId(), GcDb::kForWrite);
    for (int i = 0; i < count; ++i) {
      double x = (i % 1000) * 12.5, y = (i / 1000) * 7.25;
      GcDbEntity* e = nullptr;
      switch (i % 20) {
      case 0: case 1: case 2: case 3: case 4: case 5:
        e = new GcDbLine(GcGePoint3d(x, y, 0), GcGePoint3d(x + 10.125, y + 3.5, 0));
        break;
      case 6: case 7: case 8:
        e = new GcDbArc(GcGePoint3d(x, y, 0), 2.75, 0.25 * (i % 7), 3.0);
        break;
      case 9: case 10: case 11: case 12: {
        auto* pl = new GcDbPolyline;
        for (int v = 0; v < 6; ++v)
          pl->addVertexAt(v, GcGePoint2d(x + v * 1.5, y + (v % 2) * 0.75), v == 2 ? 0.41421356 : 0.0);
        e = pl;
        break;
      }
      case 13: case 14: case 15: case 16:
        e = new GcDbText(GcGePoint3d(x, y, 0), u"Místnost 1.12 – kancelář", GcDbObjectId(), 2.5, 0.1 * (i % 5));
        break;
      default: {
        auto* ref = new GcDbBlockReference(GcGePoint3d(x, y, 0), doorId);
        ref->setRotation(1.5707963267948966 * (i % 4));
        ref->appendAttribute(new GcDbAttribute(GcGePoint3d(x, y + 1, 0), u"D12", u"CISLO"));
        ref->appendAttribute(new GcDbAttribute(GcGePoint3d(x, y + 1.5, 0), u"90/197 L", u"TYP"));
        e = ref;
      }
      }
      e->setLayer(layers[i % 5]);
      ms->appendGcDbEntity(e);
      e->close();
    }
    ms->close();
    return db.saveAs(wide(p).c_str()) == Gcad::eOk;
  }
}

// The generated drawing, written once per run.
const std::string& drawingFile() {
  static std::string path = [] {
    std::string p = (std::filesystem::temp_directory_path() / ("vl_bench_" + std::to_string(getpid()) + ".dxf")).string();
    writeDrawing(p, kEntities);
    return p;
  }();
  return path;
}

double fileMegabytes() { return std::filesystem::file_size(drawingFile()) / 1048576.0; }

// The high-water mark of this process's resident memory (kB). It belongs
// to the process image, so a child started with fork and exec reports only
// its own use (ru_maxrss would carry the parent's over).
long residentPeakKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// Peak resident memory (MB) of a child that runs the command and prints
// "peak_kB <n>" as its last line.
double childPeakMegabytes(const std::string& program, const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    dup2(fds[1], 1);
    close(fds[0]);
    close(fds[1]);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  close(fds[1]);
  std::string out;
  char buf[256];
  ssize_t n;
  while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  std::size_t at = out.rfind("peak_kB ");
  return at == std::string::npos ? -1 : std::atol(out.c_str() + at + 8) / 1024.0;
}

std::string selfPath() { return std::filesystem::read_symlink("/proc/self/exe").string(); }

void BM_HostLoad(benchmark::State& state) {
  const std::string& path = drawingFile();
  for (auto _ : state) {
    auto* db = new GcDbDatabase(false);
    if (db->readDwgFile(wide(path).c_str()) != Gcad::eOk) state.SkipWithError("the host cannot read the file");
    state.PauseTiming();  // the drawing's end is not part of loading it
    delete db;
    state.ResumeTiming();
  }
  state.counters["file_MB"] = fileMegabytes();
  state.counters["peak_MB"] = childPeakMegabytes(selfPath(), {"--probe=host", path});
}

void BM_HostSave(benchmark::State& state) {
  const std::string& path = drawingFile();
  GcDbDatabase db(false);
  db.readDwgFile(wide(path).c_str());
  std::string out = path + ".saved.dxf";
  for (auto _ : state) {
    if (db.saveAs(wide(out).c_str()) != Gcad::eOk) state.SkipWithError("the host cannot write the file");
  }
  std::filesystem::remove(out);
}

void BM_EzdxfRead(benchmark::State& state) {
  if (std::system("/usr/bin/python3 -c 'import ezdxf' >/dev/null 2>&1") != 0) {
    state.SkipWithError("python3-ezdxf is not installed");
    return;
  }
  const std::string& path = drawingFile();
  std::string script = path + ".py";
  std::ofstream(script) << "import sys, ezdxf\ndoc = ezdxf.readfile(sys.argv[1])\n"
                            "for line in open('/proc/self/status'):\n"
                            "    if line.startswith('VmHWM:'): print('peak_kB', line.split()[1])\n";
  for (auto _ : state) {
    if (std::system(("/usr/bin/python3 " + script + " " + path).c_str()) != 0)
      state.SkipWithError("ezdxf cannot read the file");
  }
  state.counters["peak_MB"] = childPeakMegabytes("/usr/bin/python3", {script, path});
  std::filesystem::remove(script);
}

#ifdef VL_HAVE_DXFLIB
struct Counter : DL_CreationAdapter {
  long entities = 0;
  void addLine(const DL_LineData&) override { ++entities; }
  void addArc(const DL_ArcData&) override { ++entities; }
  void addPolyline(const DL_PolylineData&) override { ++entities; }
  void addText(const DL_TextData&) override { ++entities; }
  void addInsert(const DL_InsertData&) override { ++entities; }
};

bool dxflibParse(const std::string& path, long& count) {
  Counter counter;
  DL_Dxf dxf;
  bool ok = dxf.in(path, &counter);
  count = counter.entities;
  return ok;
}

void BM_DxflibParse(benchmark::State& state) {
  const std::string& path = drawingFile();
  long count = 0;
  for (auto _ : state) {
    if (!dxflibParse(path, count)) state.SkipWithError("dxflib cannot parse the file");
  }
  state.counters["entities"] = static_cast<double>(count);
  state.counters["peak_MB"] = childPeakMegabytes(selfPath(), {"--probe=dxflib", path});
}
BENCHMARK(BM_DxflibParse)->Unit(benchmark::kMillisecond)->UseRealTime();
#endif

BENCHMARK(BM_HostLoad)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HostSave)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EzdxfRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]).rfind("--make=", 0) == 0)
    return writeDrawing(argv[2], std::atoi(argv[1] + 7)) ? 0 : 1;
  if (argc == 3 && std::string(argv[1]).rfind("--probe=", 0) == 0) {
    std::string what = std::string(argv[1]).substr(8);
    if (what == "host") {
      GcDbDatabase db(false);
      bool ok = db.readDwgFile(wide(argv[2]).c_str()) == Gcad::eOk;
      std::printf("peak_kB %ld\n", residentPeakKilobytes());
      return ok ? 0 : 1;
    }
#ifdef VL_HAVE_DXFLIB
    if (what == "dxflib") {
      long count = 0;
      bool ok = dxflibParse(argv[2], count);
      std::printf("peak_kB %ld\n", residentPeakKilobytes());
      return ok ? 0 : 1;
    }
#endif
    return 2;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // VL_BENCH_KEEP_FILE keeps the generated drawing for other tools.
  if (const char* keep = std::getenv("VL_BENCH_KEEP_FILE"))
    std::filesystem::copy_file(drawingFile(), keep, std::filesystem::copy_options::overwrite_existing);
  std::filesystem::remove(drawingFile());
  return 0;
}
