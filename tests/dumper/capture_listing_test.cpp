// A real capture: a sample program loads Tamsel.dll, makes its Direct3D 8 or Direct3D 9 calls,
// and the listing of its command stream names those calls in order, with no unknown code.
#include <windows.h>
#include <gtest/gtest.h>
#include <sstream>
#include "dumper_harness.h"

namespace {

// Runs a sample program with the folder as its current directory. Its standard handles lead
// nowhere, so that nothing it starts (Wine's desktop process) holds the test's output open.
DWORD RunSample(const std::wstring& folder, const wchar_t* program) {
  std::wstring exe = ExecutableFolder() + L"\\" + program;
  // Both paths are quoted so that a folder name with spaces stays one argument. The DLL is passed
  // by its full path because the sample starts in the capture folder, not in the folder that holds
  // the executables.
  std::wstring commandLine = L"\"" + exe + L"\" \"" + ExecutableFolder() + L"\\Tamsel.dll\"";
  // The TRUE makes the handle opened with these attributes inheritable; without it the child could
  // not use it as a standard handle.
  SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
  HANDLE nowhere = CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                               OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  // The three handles below count only when this flag is set.
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into the command line, so it gets the string's own buffer and not a
  // constant. The TRUE lets the child inherit the NUL handle, and the folder becomes its current
  // directory.
  BOOL started = CreateProcessW(exe.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr, folder.c_str(),
                                &startup, &process);
  // The child holds its own inherited copy, so this one can go at once. Closing it before the
  // check below covers the failed start as well.
  CloseHandle(nowhere);
  // A value other than 0, so the tests' check of the exit code fails when the sample could not be
  // started.
  if (!started) return 0xFFFFFFFFu;
  // A sample that hangs must not hang the test.
  if (WaitForSingleObject(process.hProcess, 60000) != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 0xDEAD);
  DWORD exitCode = 0;
  GetExitCodeProcess(process.hProcess, &exitCode);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return exitCode;
}

// Splits a listing at each line feed and drops the carriage return before it, so that the expected
// texts can be written without line ends. "a\r\nb\r\n" gives "a" and "b"; the final line end adds
// no empty third line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // The test for an empty line must come first, because back() on an empty string is undefined.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The method of an interface object's line: the text after "->" up to "(".
std::vector<std::string> MethodsCalled(const std::vector<std::string>& lines) {
  std::vector<std::string> methods;
  for (const std::string& line : lines) {
    size_t arrow = line.find("->");
    // Lines without an arrow are skipped. That is why Direct3DCreate8 and Direct3DCreate9, which
    // are printed as an assignment, are missing from the expected method lists.
    if (arrow == std::string::npos) continue;
    // Searching from the arrow ignores a parenthesis further left. In "265: lpVertBuf8_3->Lock( 0"
    // the arrow is at 17 and the parenthesis at 23, so 23 - 17 - 2 = 4 characters from 19 on give
    // "Lock".
    size_t open = line.find('(', arrow);
    methods.push_back(line.substr(arrow + 2, open - arrow - 2));
  }
  return methods;
}

// Compares whole lines, with the padding of the code at the left. It says nothing about how often
// or where the line occurs.
bool HasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines)
    if (line == wanted) return true;
  return false;
}

// One run of a sample program under capture and the listing of what it recorded.
struct SampleCapture {
  // Members are initialized in the order of their declaration, not in the order written here: the
  // folder exists first, then the sample records into it, then Drimmon lists the same folder.
  // Moving dump above sampleExit would list a folder with no capture in it.
  explicit SampleCapture(const wchar_t* program)
      : sampleExit(RunSample(folder.path(), program)), dump(RunDrimmon(folder.path())) {}
  TempFolder folder;
  DWORD sampleExit;
  DumpResult dump;
};

// The sample and Drimmon run once for the whole suite, and its tests read the shared result
// without changing it. GoogleTest makes a new fixture object for each test, so what they share has
// to be static.
class CapturedSample : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    capture_ = new SampleCapture(L"dumper_sample.exe");
    sampleExit_ = capture_->sampleExit;
    // Points into capture_, so it is valid only until TearDownTestSuite deletes that object.
    dump_ = &capture_->dump;
  }
  static void TearDownTestSuite() { delete capture_; }
  static SampleCapture* capture_;
  static DWORD sampleExit_;
  static DumpResult* dump_;
};
// Static members that are not inline need a definition outside the class. They stay null and 0
// until SetUpTestSuite fills them.
SampleCapture* CapturedSample::capture_ = nullptr;
DWORD CapturedSample::sampleExit_ = 0;
DumpResult* CapturedSample::dump_ = nullptr;

TEST_F(CapturedSample, ListsEveryRecordWithoutAnUnknownCode) {
  // The sample's exit code is 0 on success, else the step where it stopped. An assertion ends the
  // test here, since the listing of a partial capture would only add misleading failures.
  ASSERT_EQ(0u, sampleExit_) << "the sample program stopped at this step";
  ASSERT_TRUE(dump_->started);
  EXPECT_EQ(0u, dump_->exitCode);
  EXPECT_EQ(std::string::npos, dump_->output.find("Unknown")) << dump_->output;
  // The exit code alone does not show this: Drimmon also returns 0 for a stream that it had to
  // give up with this line.
  EXPECT_EQ(std::string::npos, dump_->output.find("Error during stream playback")) << dump_->output;
}

TEST_F(CapturedSample, NamesTheCallsInTheOrderTheProgramMadeThem) {
  ASSERT_EQ(0u, sampleExit_);
  // The calls of one frame. Direct3D unsets stream 0 in DrawPrimitiveUP, so the stream source has
  // to be set again before the next frame's DrawPrimitive.
  const std::vector<std::string> frame = {"Clear", "BeginScene", "DrawPrimitive", "DrawIndexedPrimitive",
                                          "DrawPrimitiveUP", "EndScene", "Present", "SetStreamSource"};
  // The 33 calls made once before the first frame. The texture's LockRect is followed by "Unlock",
  // the same name that the buffers' lines use.
  std::vector<std::string> expected = {
      "GetAdapterCount", "GetAdapterDisplayMode", "CheckDeviceType", "GetDeviceCaps", "CreateDevice",
      "CreateVertexBuffer", "Lock", "Unlock", "CreateIndexBuffer", "Lock", "Unlock",
      "CreateTexture", "LockRect", "Unlock", "GetSurfaceLevel", "GetDesc", "Release",
      "SetRenderState", "SetRenderState", "SetTextureStageState", "SetTexture", "SetVertexShader",
      "SetStreamSource", "SetIndices", "GetTransform", "SetClipPlane", "GetRasterStatus", "GetRenderState",
      "GetRenderTarget", "GetDepthStencilSurface", "SetRenderTarget", "Release", "Release"};
  // Two frames of 8 calls follow the 33 calls of the preparation, and the 8 calls below bring the
  // total to 57.
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  // The five releases are those of objects 1 to 5. The texture's surface and the two surfaces of
  // the render target were released earlier, in the list above.
  for (const char* last : {"SetTexture", "SetStreamSource", "SetIndices", "Release", "Release", "Release", "Release", "Release"})
    expected.push_back(last);
  // Compares the lists as a whole, so a missing, additional or swapped call fails the test.
  EXPECT_EQ(expected, MethodsCalled(Lines(dump_->output))) << dump_->output;
}

// Objects are numbered by their creation records, and the lines that use them say so.
TEST_F(CapturedSample, ArgumentsNameTheCapturedObjects) {
  ASSERT_EQ(0u, sampleExit_);
  std::vector<std::string> lines = Lines(dump_->output);
  const char* const wanted[] = {
      "  8: lpD3D8_1 = Direct3DCreate8( 0xDC );",
      " 83: lpD3DDev8_2->CreateVertexBuffer( 84, D3DUSAGE_WRITEONLY, D3DFVF_XYZRHW|D3DFVF_DIFFUSE|D3DFVF_TEX1, "
      "D3DPOOL_MANAGED, &lpVertBuf8_3 )",
      "265: lpVertBuf8_3->Lock( 0, 84, &pbData, 0 )",
      " 84: lpD3DDev8_2->CreateIndexBuffer( 6, D3DUSAGE_WRITEONLY, D3D_INDEX16, D3DPOOL_MANAGED, &lpIndexBuf8_4 )",
      " 80: lpD3DDev8_2->CreateTexture( 16, 16, 1, 0, D3D_A8R8G8B8, D3DPOOL_MANAGED, &lpTex8_5 )",
      "267: lpTex8_5->LockRect( 0, &LockedRect, NULL, 0 )",
      "268: lpTex8_5->Unlock( 0 )",
      "278: lpTex8_5->GetSurfaceLevel( 0, &lpSurf8_?? )",
      "269: lpSurf8_6->GetDesc( )",
      "144: lpD3DDev8_2->SetRenderState( D3DRS_LIGHTING, 0x0 )",
      "149: lpD3DDev8_2->SetTextureStageState( 0, D3DTSS_COLOROP, 0x4 )",
      "147: lpD3DDev8_2->SetTexture( 0, lpTex8_5 )",
      "179: lpD3DDev8_2->SetVertexShader( D3DFVF_XYZRHW|D3DFVF_DIFFUSE|D3DFVF_TEX1 )",
      "208: lpD3DDev8_2->SetStreamSource( 0, lpVertBuf8_3, 28 )",
      "214: lpD3DDev8_2->SetIndices( lpIndexBuf8_4, 0 )",
      "114: lpD3DDev8_2->GetTransform( 2, &Matrix )",
      "124: lpD3DDev8_2->SetClipPlane( 0, &Plane )",
      " 64: lpD3DDev8_2->GetRasterStatus( &Status )",
      "145: lpD3DDev8_2->GetRenderState( D3DRS_LIGHTING, &Value )",
      "100: lpD3DDev8_2->GetRenderTarget( &lpSurf8_?? )",
      "103: lpD3DDev8_2->GetDepthStencilSurface( &lpSurf8_?? )",
      " 99: lpD3DDev8_2->SetRenderTarget( lpSurf8_7, lpSurf8_8 )",
      "104: lpD3DDev8_2->Clear( 0, 0, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER, 0xFF202020, 1.000000, 0x0 )",
      "160: lpD3DDev8_2->DrawPrimitive( D3DPT_TRIANGLELIST, 0, 1 )",
      "163: lpD3DDev8_2->DrawIndexedPrimitive( D3DPT_TRIANGLELIST, 0, 3, 0, 1 )",
      "166: lpD3DDev8_2->DrawPrimitiveUP( D3DPT_TRIANGLELIST, 1, pVertexStreamZeroData, 28 )",
      " 63: lpD3DDev8_2->Present( 0, 0, 0, 0 )",
      "147: lpD3DDev8_2->SetTexture( 0, lpTex8_0 )",
      "210: lpD3DDev8_2->SetStreamSource( 0, lpVertBuf8_0, 0 )",
      "214: lpD3DDev8_2->SetIndices( lpIndexBuf8_0, 0 )",
  };
  // An expectation and not an assertion, so one run reports each line that is missing.
  for (const char* line : wanted) EXPECT_TRUE(HasLine(lines, line)) << "missing: " << line << "\n" << dump_->output;
}

// The Direct3D 9 counterpart, with its own sample program and its own capture. Its tests reach the
// exit code and the listing through capture_.
class CapturedSample9 : public testing::Test {
 protected:
  static void SetUpTestSuite() { capture_ = new SampleCapture(L"dumper_sample9.exe"); }
  static void TearDownTestSuite() { delete capture_; }
  static SampleCapture* capture_;
};
SampleCapture* CapturedSample9::capture_ = nullptr;

TEST_F(CapturedSample9, ListsEveryRecordWithoutAnUnknownCode) {
  ASSERT_EQ(0u, capture_->sampleExit) << "the sample program stopped at this step";
  ASSERT_TRUE(capture_->dump.started);
  EXPECT_EQ(0u, capture_->dump.exitCode);
  EXPECT_EQ(std::string::npos, capture_->dump.output.find("Unknown")) << capture_->dump.output;
  EXPECT_EQ(std::string::npos, capture_->dump.output.find("Error during stream playback")) << capture_->dump.output;
}

TEST_F(CapturedSample9, NamesTheCallsInTheOrderTheProgramMadeThem) {
  ASSERT_EQ(0u, capture_->sampleExit);
  const std::vector<std::string> frame = {"Clear", "BeginScene", "DrawPrimitive", "DrawIndexedPrimitive",
                                          "DrawPrimitiveUP", "EndScene", "Present", "SetStreamSource"};
  // The 53 calls made once before the first frame. The SetRenderState between BeginStateBlock and
  // EndStateBlock is recorded into the state block, yet it is listed like the other calls.
  std::vector<std::string> expected = {
      "GetAdapterCount", "GetAdapterDisplayMode", "CheckDeviceType", "GetDeviceCaps", "CreateDevice",
      "CreateVertexBuffer", "Lock", "Unlock", "CreateIndexBuffer", "Lock", "Unlock",
      "CreateTexture", "LockRect", "Unlock", "GetSurfaceLevel", "GetDesc", "Release",
      "CreateVertexDeclaration", "SetVertexDeclaration", "CreateVertexShader", "CreatePixelShader",
      "SetVertexShader", "SetVertexShaderConstantF", "SetPixelShader", "SetPixelShaderConstantF",
      "SetVertexShader", "SetPixelShader",
      "CreateStateBlock", "BeginStateBlock", "SetRenderState", "EndStateBlock", "Apply", "Capture",
      "GetBackBuffer", "GetRenderTarget", "GetDepthStencilSurface", "SetRenderTarget", "SetDepthStencilSurface",
      "CreateOffscreenPlainSurface", "SetScissorRect",
      "GetRasterStatus", "GetTransform", "SetClipPlane", "GetRenderState", "GetVertexShader",
      "SetRenderState", "SetRenderState", "SetSamplerState", "SetTextureStageState", "SetTexture", "SetFVF",
      "SetStreamSource", "SetIndices"};
  for (int i = 0; i < 2; ++i) expected.insert(expected.end(), frame.begin(), frame.end());
  // Of the objects 1 to 14 only the texture's surface, id 6, has been released by now. That leaves
  // 13 releases, and the second reference to the back buffer makes 14.
  for (const char* last : {"GetRenderTargetData", "SetTexture", "SetStreamSource", "SetIndices"}) expected.push_back(last);
  // The back buffer was handed out twice (GetBackBuffer and GetRenderTarget) and is released twice.
  for (int i = 0; i < 14; ++i) expected.push_back("Release");
  EXPECT_EQ(expected, MethodsCalled(Lines(capture_->dump.output))) << capture_->dump.output;
}

// The device's lines name the objects that it created or handed out by their captured ids.
TEST_F(CapturedSample9, ArgumentsNameTheCapturedObjects) {
  ASSERT_EQ(0u, capture_->sampleExit);
  std::vector<std::string> lines = Lines(capture_->dump.output);
  // State blocks are objects here, with ids of their own (10 and 11), and so are shaders and the
  // vertex declaration. The back buffer keeps id 12 although it is handed out twice, so the depth
  // surface is 13 and the plain surface 14. A changed creation order in the sample shifts the
  // numbers in these texts.
  const char* const wanted[] = {
      "  9: lpD3D9_1 = Direct3DCreate9( 0x20 );",
      " 83: lpD3DDev9_2->CreateVertexBuffer( 84, D3DUSAGE_WRITEONLY, D3DFVF_XYZRHW|D3DFVF_DIFFUSE|D3DFVF_TEX1, "
      "D3DPOOL_MANAGED, &lpVertBuf9_3 )",
      " 84: lpD3DDev9_2->CreateIndexBuffer( 6, D3DUSAGE_WRITEONLY, D3D_INDEX16, D3DPOOL_MANAGED, &lpIndexBuf9_4 )",
      " 80: lpD3DDev9_2->CreateTexture( 16, 16, 1, 0, D3D_A8R8G8B8, D3DPOOL_MANAGED, &lpTex9_5 )",
      "193: lpD3DDev9_2->CreateVertexDeclaration( pElements, &lpVertDecl9_7 )",
      "194: lpD3DDev9_2->SetVertexDeclaration( lpVertDecl9_7 )",
      "176: lpD3DDev9_2->CreateVertexShader( pFunction, &lpVertexShader9_8 )",
      "224: lpD3DDev9_2->CreatePixelShader( pFunction, lpPixelShader9_9 )",
      "179: lpD3DDev9_2->SetVertexShader( lpVertexShader9_8 )",
      "187: lpD3DDev9_2->SetVertexShaderConstantF()",
      "227: lpD3DDev9_2->SetPixelShader( lpPixelShader9_9 )",
      "234: lpD3DDev9_2->SetPixelShaderConstantF( 0, pConstantData, 1 )",
      "179: lpD3DDev9_2->SetVertexShader( lpVertexShader9_0 )",
      "227: lpD3DDev9_2->SetPixelShader( lpPixelShader9_0 )",
      "141: lpD3DDev9_2->CreateStateBlock( 1, &lpSB_10 )",
      "137: lpD3DDev9_2->EndStateBlock( &lpSB_11 )",
      "297: lpSB_11->Apply()",
      "296: lpSB_10->Capture()",
      " 96: lpD3DDev9_2->GetBackBuffer( 0, 0, 0, &lpSurf9_?? )",
      "100: lpD3DDev9_2->GetRenderTarget( 0, &lpSurf9_?? )",
      "103: lpD3DDev9_2->GetDepthStencilSurface( &lpSurf9_?? )",
      " 99: lpD3DDev9_2->SetRenderTarget( 0, lpSurf9_12 )",
      "101: lpD3DDev9_2->SetDepthStencilSurface( lpSurf9_13 )",
      "128: lpD3DDev9_2->SetScissorRect( &rect )",
      " 64: lpD3DDev9_2->GetRasterStatus( 0, &Status )",
      "114: lpD3DDev9_2->GetTransform( 2, &Matrix )",
      "124: lpD3DDev9_2->SetClipPlane( 0, &Plane )",
      "145: lpD3DDev9_2->GetRenderState( D3DRS_ZENABLE, &Value )",
      "180: lpD3DDev9_2->GetVertexShader( &pShader )",
      "151: lpD3DDev9_2->SetSamplerState( 0, D3DSAMP_MINFILTER, 0x1 )",
      "147: lpD3DDev9_2->SetTexture( 0, lpTex9_5 )",
      "196: lpD3DDev9_2->SetFVF( D3DFVF_XYZRHW|D3DFVF_DIFFUSE|D3DFVF_TEX1 )",
      "208: lpD3DDev9_2->SetStreamSource( 0, lpVertBuf9_3, 0, 28 )",
      "214: lpD3DDev9_2->SetIndices( lpIndexBuf9_4 )",
      "104: lpD3DDev9_2->Clear( 0, 0, D3DCLEAR_TARGET|D3DCLEAR_ZBUFFER, 0xFF202020, 1.000000, 0x0 )",
      "160: lpD3DDev9_2->DrawPrimitive( D3DPT_TRIANGLELIST, 0, 1 )",
      "163: lpD3DDev9_2->DrawIndexedPrimitive( D3DPT_TRIANGLELIST, 0, 0, 3, 0, 1 )",
      "166: lpD3DDev9_2->DrawPrimitiveUP( D3DPT_TRIANGLELIST, 1, pVertexStreamZeroData, 28 )",
      " 63: lpD3DDev9_2->Present( 0, 0, 0, 0 )",
      "102: lpD3DDev9_2->GetRenderTargetData( lpSurf9_12, lpSurf9_14 )",
      "147: lpD3DDev9_2->SetTexture( 0, lpTex9_0 )",
      "210: lpD3DDev9_2->SetStreamSource( 0, lpVertBuf9_0, 0, 0 )",
      "214: lpD3DDev9_2->SetIndices( lpIndexBuf9_0 )",
      " 18: lpD3DDev9_2->Release()",
  };
  for (const char* line : wanted) EXPECT_TRUE(HasLine(lines, line)) << "missing: " << line << "\n" << capture_->dump.output;
}

}  // namespace
