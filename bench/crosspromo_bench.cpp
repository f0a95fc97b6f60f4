// What a cross-promotion request costs the main thread: writing and sealing the request, opening
// an answer, and the campaign picture from the preference store (Base64, PNG) as a session takes it.
//
//   ./build/bench/thumpyard_bench --benchmark_filter=CrossPromotion

#include <benchmark/benchmark.h>

#include "bridgeloom/crosspromo/CrossPromotionMessages.h"
#include "engine/platform/PngImage.h"
#include "progress/KettlebirdSecurity.h"

namespace {

namespace BL = Kettlebird::Bridgeloom;
using thumpyard::KettlebirdSecurity;

// Sealing and opening share this one string: the answer benchmark encrypts its sample with it, so
// decryption inside the loop has to use the same value.
const std::string SECRET = "0RMlSFj7iXyXvL70BxXJC6F8m5Vm0ADC";

void BM_CrossPromotionSealRequest(benchmark::State& state) {
    BL::CrossPromotionRequestAction request;
    request.meta = {"13bb467d0219acfaaa3aaf133dd60c06", "Android", "", "com.kettlebird.thumpyard", 1, "1.1",
                    "Linux 6.1.0 (Debian GNU/Linux 12 (bookworm))", "Desktop", "wifi", "0.1.0", 109,
                    "Thumpyard engine 0.1.0", 1767225600123};
    // The request is filled in once above; each pass repeats the JSON writing, the encryption and
    // the envelope, so all three are in the measured time.
    for (auto _ : state)
        benchmark::DoNotOptimize(BL::CrossPromotionWire::Envelope(
            KettlebirdSecurity::EncryptStringAES(BL::CrossPromotionWire::RequestJson(request), SECRET)));
}
BENCHMARK(BM_CrossPromotionSealRequest)->Unit(benchmark::kMicrosecond);

void BM_CrossPromotionOpenAnswer(benchmark::State& state) {
    // Sealed once before the loop, so the timing covers only the way back: envelope, decryption,
    // then reading the fill response.
    const std::string answer = BL::CrossPromotionWire::Envelope(KettlebirdSecurity::EncryptStringAES(
        R"({"status":"FILL","req_id":"dev-1","project":{"store_url":"market://details?id=x","bundle_id":"x"},)"
        R"("campaign":{"id":"c7","version":"3","image_url":"https://cdn.example/banner01.png"},)"
        R"("strategy":{"id":"s1","version":"2"}})",
        SECRET));
    for (auto _ : state) {
        const std::string inner =
            KettlebirdSecurity::DecryptStringAES(*BL::CrossPromotionWire::OpenEnvelope(answer), SECRET);
        benchmark::DoNotOptimize(BL::CrossPromotionWire::ReadFillResponse(inner));
    }
}
BENCHMARK(BM_CrossPromotionOpenAnswer)->Unit(benchmark::kMicrosecond);

// A 256 x 256 campaign picture kept as Base64 PNG, read back as a cached campaign is.
void BM_CrossPromotionCachedPicture(benchmark::State& state) {
    engine::PixelImage picture{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
    // A row is 256 * 4 = 1024 bytes, so i / 1024 is the row number; 251 does not divide 1024, so
    // the pattern shifts from row to row. Byte 1030 lies in row 1 and gets 1 ^ 26 = 27. Both
    // operands stay below 256, so the cast loses nothing.
    for (size_t i = 0; i < picture.rgba.size(); ++i) picture.rgba[i] = static_cast<uint8_t>((i / 1024) ^ (i % 251));
    const std::string kept = thumpyard::cipher::ToBase64(thumpyard::cipher::AsBytes(engine::PngImage::Encode(picture)));
    for (auto _ : state) {
        const auto png = thumpyard::cipher::FromBase64(kept);
        // The length is passed explicitly because PNG data contains zero bytes.
        benchmark::DoNotOptimize(engine::PngImage::Decode({reinterpret_cast<const char*>(png->data()), png->size()}));
    }
    // Length of the Base64 text, not of the PNG: every 3 bytes become 4 characters, so 300 bytes
    // count as 400.
    state.counters["kept_bytes"] = static_cast<double>(kept.size());
}
BENCHMARK(BM_CrossPromotionCachedPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
