// The shared intercept machinery on Wine's real Direct3D 9: ids with their creation and
// destruction records, the counted model, the shared QueryInterface, the unwrap helpers on
// intercepts and foreign pointers, and the private-data link that makes an intercept die with
// its real resource.
#include <gtest/gtest.h>
#include <d3d9.h>
#include <cstring>
#include <string>
#include <vector>
#include "game_folder.h"
#include "intercept_base.h"

namespace {

// A minimal resource-model intercept around a real texture: answers the Direct3D 9 resource
// identifier with its interface part and the base-texture identifier with its private part.
class TestTexture : public IUnknown, public InterceptBase {
 public:
  // Stores the texture pointer without adding a reference, and the destructor releases nothing, so
  // the test keeps and drops its own reference. The flag is optional; when given, it must outlive
  // the intercept.
  explicit TestTexture(IDirect3DTexture9* real, bool* destroyed = nullptr)
      : InterceptBase(IID_IDirect3DTexture9), real_(real), destroyed_(destroyed) {}
  ~TestTexture() override {
    if (destroyed_) *destroyed_ = true;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    // The class has two bases, so the two casts yield different addresses. Each identifier must
    // get the part its users cast back to, since the answer travels as a void pointer. The 2
    // passed below is the length of this table.
    PrivateAnswer answers[] = {{&IID_InterceptResource9, static_cast<IUnknown*>(this)},
                               {&IID_InterceptBaseTexture, static_cast<InterceptBase*>(this)}};
    return answerQueryInterface(riid, ppv, static_cast<IUnknown*>(this), answers, 2);
  }
  // The four counting methods forward to the real texture, so the intercept has no count of its
  // own and Release never deletes it. It ends by an explicit delete or through its private-data
  // link.
  ULONG STDMETHODCALLTYPE AddRef() override { return real_->AddRef(); }
  ULONG STDMETHODCALLTYPE Release() override { return real_->Release(); }
  ULONG internalAddRef() override { return real_->AddRef(); }
  ULONG internalRelease() override { return real_->Release(); }
  IUnknown* realTexture() override { return real_; }
  IDirect3DTexture9* real() const { return real_; }

 private:
  IDirect3DTexture9* real_;
  bool* destroyed_;
};

bool TestTextureParts(IUnknown* answer, uint32_t* id, IUnknown** real) {
  // The cast checks the dynamic type, so an object of another class gives false and leaves both
  // outputs untouched. The real pointer is handed out without an added reference.
  TestTexture* texture = dynamic_cast<TestTexture*>(answer);
  if (!texture) return false;
  *id = texture->objectId();
  *real = texture->real();
  return true;
}

// A counted intercept over any real object.
class TestCounted : public IUnknown, public InterceptBase {
 public:
  // Takes over one reference that the caller already holds on the real object. Create it with new,
  // because the last Release destroys it.
  TestCounted(IUnknown* real, bool* destroyed) : InterceptBase(IID_IDirect3D9), real_(real), destroyed_(destroyed) {}
  ~TestCounted() override { *destroyed_ = true; }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override {
    return answerQueryInterface(riid, ppv, static_cast<IUnknown*>(this));
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return addCountedReference(real_); }
  ULONG STDMETHODCALLTYPE Release() override { return dropCountedReference(real_); }
  ULONG internalAddRef() override { return addCountedReference(real_); }
  ULONG internalRelease() override { return dropCountedReference(real_); }

 private:
  IUnknown* real_;
  bool* destroyed_;
};

// A resource whose runtime refuses private data.
struct RefusingResource {
  // Has no COM base and no other member, so attaching a link can call nothing else on this
  // resource.
  HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) { return E_FAIL; }
};

// COM has no call that reads a count, so this adds a reference and returns what Release reports
// afterwards. The caller must hold a reference, or the Release here would destroy the object.
ULONG RefCount(IUnknown* object) {
  object->AddRef();
  return object->Release();
}

// One real Direct3D 9 device for the whole executable, on the system library, with the
// process's current directory in a temporary folder where the log and streams go.
class InterceptBaseTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new GameFolder();
    // Must come before anything that logs or opens a stream, because the tests look for those
    // files in this folder.
    SetCurrentDirectoryA(folder_->path().c_str());
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "InterceptBaseTest";
    RegisterClassA(&windowClass);
    window_ = CreateWindowA("InterceptBaseTest", "", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64, nullptr, nullptr,
                            windowClass.hInstance, nullptr);
    d3d_ = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp = {};
    pp.Windowed = TRUE;
    pp.SwapEffect = D3DSWAPEFFECT_DISCARD;
    pp.BackBufferWidth = 16;
    pp.BackBufferHeight = 16;
    // The result of CreateDevice is not checked here: on failure device_ stays null, and SetUp
    // reports that for each test.
    if (d3d_)
      d3d_->CreateDevice(0, D3DDEVTYPE_HAL, window_, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &pp, &device_);
  }
  static void TearDownTestSuite() {
    if (device_) device_->Release();
    if (d3d_) d3d_->Release();
    DestroyWindow(window_);
    // Windows does not remove a directory that is a process's current one, so the process moves to
    // the temp path before the folder object is deleted.
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    SetCurrentDirectoryA(temp);
    delete folder_;
  }
  // A fatal failure in SetUp makes googletest skip the test body, so the tests can use device_
  // without checking it.
  void SetUp() override { ASSERT_NE(nullptr, device_); }

  // The caller owns the one reference. A failed creation is recorded as a test failure but does
  // not stop the test, which then gets null.
  IDirect3DTexture9* newTexture() {
    IDirect3DTexture9* texture = nullptr;
    EXPECT_EQ(D3D_OK, device_->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr));
    return texture;
  }
  static std::string log() { return folder_->readFile("rbq_errors.txt"); }
  static void clearLog() { DeleteFileA(folder_->file("rbq_errors.txt").c_str()); }

  static GameFolder* folder_;
  static HWND window_;
  static IDirect3D9* d3d_;
  static IDirect3DDevice9* device_;
};
GameFolder* InterceptBaseTest::folder_ = nullptr;
HWND InterceptBaseTest::window_ = nullptr;
IDirect3D9* InterceptBaseTest::d3d_ = nullptr;
IDirect3DDevice9* InterceptBaseTest::device_ = nullptr;

TEST_F(InterceptBaseTest, UnwrapTurnsAnInterceptIntoItsRealObjectAndIdWithoutKeepingAReference) {
  IDirect3DTexture9* real = newTexture();
  TestTexture* intercept = new TestTexture(real);
  ULONG before = RefCount(real);
  IUnknown* argument = static_cast<IUnknown*>(intercept);
  // 99 is a marker: it shows that the lookup really stored an id.
  uint32_t id = 99;
  EXPECT_EQ(S_OK, UnwrapIntercept(&argument, IID_InterceptResource9, TestTextureParts, &id));
  EXPECT_EQ(static_cast<IUnknown*>(real), argument);
  EXPECT_EQ(intercept->objectId(), id);
  EXPECT_EQ(before, RefCount(real));

  // The first lookup replaced the argument with the real texture, so it has to point at the
  // intercept again.
  argument = static_cast<IUnknown*>(intercept);
  id = 99;
  EXPECT_EQ(S_OK, UnwrapBaseTexture(&argument, &id));
  EXPECT_EQ(static_cast<IUnknown*>(real), argument);
  EXPECT_EQ(intercept->objectId(), id);
  EXPECT_EQ(before, RefCount(real));
  delete intercept;
  real->Release();
}

TEST_F(InterceptBaseTest, UnwrapLeavesNullAndForeignPointersAndLogsTheCallersText) {
  clearLog();
  IDirect3DTexture9* foreign = newTexture();  // a real texture the capture never wrapped
  struct Case {
    IUnknown* argument;
    uint32_t id;
    const char* message;
  } cases[] = {{nullptr, 0, nullptr}, {foreign, 0, "D3DDev9::SetTexture: Unable to getBaseTexture of pTexture"}};
  for (const Case& c : cases) {
    // Works on a copy, because a successful lookup would overwrite the argument; the comparison
    // afterwards shows that null and the foreign texture stay as they were.
    IUnknown* argument = c.argument;
    EXPECT_EQ(c.id, UnwrapOrLog(argument, IID_InterceptResource9, TestTextureParts, "D3DDev9::X: Unable to getRes of p"));
    EXPECT_EQ(c.argument, argument);
    argument = c.argument;
    EXPECT_EQ(c.id, UnwrapBaseTextureOrLog(argument, "D3DDev9::SetTexture: Unable to getBaseTexture of pTexture"));
    EXPECT_EQ(c.argument, argument);
  }
  // Only the foreign pointer logs, once per lookup, with exactly the caller's text.
  EXPECT_EQ("D3DDev9::X: Unable to getRes of p\r\nD3DDev9::SetTexture: Unable to getBaseTexture of pTexture\r\n", log());
  // The count is still the one from creation, so the failed lookups neither leaked a reference nor
  // dropped one too many.
  EXPECT_EQ(1u, RefCount(foreign));
  foreign->Release();
  // The suite shares one folder, and its last test expects no log file, so these lines must not
  // stay behind.
  clearLog();
}

TEST_F(InterceptBaseTest, SharedQueryInterfaceAnswersOwnIdentifiersAndNothingElse) {
  IDirect3DTexture9* real = newTexture();
  TestTexture* intercept = new TestTexture(real);
  IUnknown* asGame = static_cast<IUnknown*>(intercept);
  struct Case {
    const GUID* iid;
    HRESULT result;
    void* answer;
  } cases[] = {
      {&IID_IUnknown, S_OK, asGame},
      {&IID_IDirect3DTexture9, S_OK, asGame},
      {&IID_InterceptResource9, S_OK, asGame},
      {&IID_InterceptBaseTexture, S_OK, static_cast<InterceptBase*>(intercept)},
      {&IID_IDirect3DBaseTexture9, E_NOINTERFACE, nullptr},  // the real object would answer it
      {&IID_InterceptResource8, E_NOINTERFACE, nullptr},
      {&IID_InterceptShader9, E_NOINTERFACE, nullptr},
      {&PrivateDataKey, E_NOINTERFACE, nullptr},
  };
  for (const Case& c : cases) {
    ULONG before = RefCount(real);
    // Starts as a non-null marker, so the refused cases prove that the answer is set to null and
    // not merely left alone.
    void* answer = reinterpret_cast<void*>(1);
    EXPECT_EQ(c.result, asGame->QueryInterface(*c.iid, &answer));
    EXPECT_EQ(c.answer, answer);
    // A successful query adds one reference, which shows on the real texture: with a count of 1
    // before, it reads 2, and the Release below brings it back to 1. A refusal leaves it at 1.
    EXPECT_EQ(before + (c.result == S_OK ? 1 : 0), RefCount(real));
    if (c.result == S_OK) real->Release();
  }
  EXPECT_EQ(E_POINTER, asGame->QueryInterface(IID_IUnknown, nullptr));
  delete intercept;
  real->Release();
}

TEST_F(InterceptBaseTest, CountedModelReturnsTheOwnCountAndDiesAtZero) {
  ULONG realBefore = RefCount(device_);
  bool destroyed = false;
  device_->AddRef();  // the reference the intercept takes over
  TestCounted* counted = new TestCounted(device_, &destroyed);
  // The own count starts at 1 and calls return it, not the device's count. With the device at n
  // before the test, it stands at n+1 after the takeover, n+2 after this AddRef, n+1 after the
  // first Release and n after the second.
  EXPECT_EQ(2u, counted->AddRef());
  EXPECT_EQ(realBefore + 2, RefCount(device_));
  EXPECT_EQ(1u, counted->Release());
  EXPECT_FALSE(destroyed);
  // The intercept deletes itself here, so the pointer must not be used afterwards; what follows
  // reads just the local flag and the device.
  EXPECT_EQ(0u, counted->Release());
  EXPECT_TRUE(destroyed);
  EXPECT_EQ(realBefore, RefCount(device_));
}

TEST_F(InterceptBaseTest, LinkedInterceptIsFoundAndDiesWithItsRealResource) {
  IDirect3DTexture9* real = newTexture();
  bool destroyed = false;
  TestTexture* intercept = new TestTexture(real, &destroyed);
  EXPECT_EQ(nullptr, findInterceptLink(real));
  ASSERT_EQ(S_OK, attachInterceptLink(real, static_cast<InterceptBase*>(intercept)));
  EXPECT_EQ(1u, RefCount(real));  // the link holds nothing on the resource
  EXPECT_EQ(static_cast<InterceptBase*>(intercept), findInterceptLink(real));
  EXPECT_EQ(static_cast<InterceptBase*>(intercept), findInterceptLink(real));  // lookups keep no reference
  // The game's own private data lies beside the link.
  const GUID gameKey = {0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4}};
  // GetPrivateData reads the buffer's capacity from size, so it must hold the byte count before
  // the call.
  DWORD value = 0xC0FFEE, readBack = 0, size = sizeof(readBack);
  EXPECT_EQ(D3D_OK, real->SetPrivateData(gameKey, &value, sizeof(value), 0));
  EXPECT_EQ(D3D_OK, real->GetPrivateData(gameKey, &readBack, &size));
  EXPECT_EQ(value, readBack);
  EXPECT_FALSE(destroyed);
  // This drops the last reference. Freeing the texture frees its private data and with it the
  // link, which destroys the intercept, so a delete here would be a second one.
  EXPECT_EQ(0u, real->Release());
  EXPECT_TRUE(destroyed);
}

TEST_F(InterceptBaseTest, RefusedLinkLeavesTheOwnerAliveAndReportsTheFailure) {
  IDirect3DTexture9* real = newTexture();
  bool destroyed = false;
  TestTexture* intercept = new TestTexture(real, &destroyed);
  RefusingResource refusing;
  EXPECT_EQ(E_FAIL, attachInterceptLink(&refusing, static_cast<InterceptBase*>(intercept)));
  // The cast gives the null pointer a type with SetPrivateData; a null resource is answered with
  // E_POINTER.
  EXPECT_EQ(E_POINTER, attachInterceptLink(static_cast<RefusingResource*>(nullptr), static_cast<InterceptBase*>(intercept)));
  EXPECT_FALSE(destroyed);
  // After a failed attach the intercept still belongs to the caller, who has to delete it. The
  // flag turning true only now shows that neither failure had done so.
  delete intercept;
  EXPECT_TRUE(destroyed);
  real->Release();
}

// Runs last in this suite: opens the capture streams in the test folder, so that construction
// and destruction write their records, then closes them and reads the records back.
TEST_F(InterceptBaseTest, ConstructionAndDestructionWriteTheirRecordsInIdOrder) {
  OpenCaptureStreams();
  ASSERT_TRUE(CaptureOn());
  IDirect3DTexture9* real = newTexture();
  TestTexture* first = new TestTexture(real);
  TestTexture* second = new TestTexture(real);
  EXPECT_EQ(first->objectId() + 1, second->objectId());
  uint32_t firstId = first->objectId(), secondId = second->objectId();
  IUnknown* asGame = static_cast<IUnknown*>(second);
  void* answer = nullptr;
  EXPECT_EQ(S_OK, asGame->QueryInterface(IID_InterceptResource9, &answer));  // private: no record
  // Gives back the reference that the private query added. The expected bytes contain no record
  // for this call either.
  second->internalRelease();
  // In contrast to the private query, this refused one is recorded, with the second intercept's id
  // and the requested identifier.
  EXPECT_EQ(E_NOINTERFACE, asGame->QueryInterface(IID_IDirect3DDevice9, &answer));
  // The order of the deletes fixes the order of the two destruction records compared below.
  delete first;
  delete second;
  real->Release();
  // Closing comes before reading, because closing writes out the last partial block; these few
  // records would not fill one.
  CloseCaptureStreams();
  EXPECT_FALSE(CaptureOn());

  std::vector<uint8_t> bytes;
  ASSERT_TRUE(folder_->readStream("comstream.rbq", &bytes));
  // The records name ids the stream itself never announced, so compare bytes directly.
  std::vector<uint8_t> expected;
  auto put = [&](const void* p, size_t n) {
    const uint8_t* b = static_cast<const uint8_t*>(p);
    expected.insert(expected.end(), b, b + n);
  };
  // A record starts with six bytes, a 4-byte id and a 2-byte code, in the machine's byte order.
  // The stream expected here is 86 bytes: two creations and one query of 6 + 16 each, then two
  // destructions of 6 + 4 each.
  auto header = [&](uint32_t id, uint16_t code) {
    put(&id, 4);
    put(&code, 2);
  };
  header(0, 1);
  put(&IID_IDirect3DTexture9, 16);
  header(0, 1);
  put(&IID_IDirect3DTexture9, 16);
  header(secondId, 16);
  put(&IID_IDirect3DDevice9, 16);
  // A destruction is written under id 0, with the id of the dead object as its payload.
  header(0, 0);
  put(&firstId, 4);
  header(0, 0);
  put(&secondId, 4);
  EXPECT_EQ(expected, bytes);
  EXPECT_FALSE(folder_->exists("rbq_errors.txt"));
}

}  // namespace
