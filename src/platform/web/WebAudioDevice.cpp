/*
 * Feeds the page's sound from the engine's mixer, one block at a time. The constructor gives the
 * page the address of a single buffer; each audio callback then calls back into C++, which mixes
 * into that buffer or clears it, and the page copies the result out. The callback finds its object
 * through one file-level pointer, set before the page's audio opens and cleared after it closes.
 */
#include "platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>
#include <emscripten/em_js.h>

#include <algorithm>
#include <span>

#include "engine/audio/Mixer.h"

namespace Tamber::Platform {

namespace {

WebAudioDevice* device = nullptr;  // the page's one device, for the page's callback

EM_JS(void, OpenWebAudio, (float* buffer, int frames, int rate), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) { console.log('[Audio] this browser has no Web Audio: the game plays without sound'); return; }
  var context = new Context({sampleRate: rate});
  var node = context.createScriptProcessor(frames, 0, 1);
  node.onaudioprocess = function(event) {
    _zemrold_audio_fill();
    // The heap is indexed in floats, hence the shift: byte address 4096 becomes index 1024, and
    // 2048 frames end before 3072.
    event.outputBuffer.getChannelData(0).set(HEAPF32.subarray(buffer >> 2, (buffer >> 2) + frames));
  };
  node.connect(context.destination);
  zemroldAudio.context = context;
  var resume = function() { if (context.state !== 'running' && !document.hidden) context.resume(); };
  ['pointerdown', 'touchend', 'keydown'].forEach(function(type) { window.addEventListener(type, resume, true); });
});

EM_JS(void, SetWebAudioRunning, (int running), {
  var context = zemroldAudio.context;
  if (!context) return;
  if (running) context.resume(); else context.suspend();
});

EM_JS(void, CloseWebAudio, (), {
  if (zemroldAudio.context) zemroldAudio.context.close();
  zemroldAudio.context = null;
});

}  // namespace

WebAudioDevice::WebAudioDevice() : _buffer(BufferFrames, 0.0f) {
  device = this;
  OpenWebAudio(_buffer.data(), BufferFrames, SampleRate);
}

WebAudioDevice::~WebAudioDevice() {
  CloseWebAudio();
  device = nullptr;
}

void WebAudioDevice::SetPageHidden(bool hidden) { SetWebAudioRunning(hidden ? 0 : 1); }

void WebAudioDevice::Fill() {
  // Without a mixer or while paused the block must be zeroed, or the page would play the last mix
  // again.
  if (_mixer && !_paused)
    _mixer->Mix(std::span<float>(_buffer));
  else
    std::fill(_buffer.begin(), _buffer.end(), 0.0f);
}

}  // namespace Tamber::Platform

extern "C" EMSCRIPTEN_KEEPALIVE void zemrold_audio_fill() {
  if (Tamber::Platform::device) Tamber::Platform::device->Fill();
}
