#include "storage/sealing.h"

#include <sodium.h>

#include "base/error.h"
#include "base/random.h"
#include "storage/log_entries.h"

namespace vesk {
namespace {

constexpr std::string_view kKeyFileName = "brain.key";
constexpr std::string_view kKeyFileMagic = "VKY1";
constexpr std::string_view kCheckValue = "vesk";

constexpr size_t kSaltSize = crypto_pwhash_SALTBYTES;
constexpr size_t kNonceSize = crypto_aead_chacha20poly1305_ietf_NPUBBYTES;
static_assert(Sealer::kOverhead == kNonceSize + crypto_aead_chacha20poly1305_ietf_ABYTES);
constexpr size_t kKeyFileSize = kKeyFileMagic.size() + kSaltSize + kCheckValue.size() + Sealer::kOverhead;

constexpr unsigned kArgonPasses = 2;
constexpr size_t kArgonMemory = size_t{19456} * 1024;

const unsigned char* bytes_of(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }
unsigned char* writable_bytes_of(std::string& text) { return reinterpret_cast<unsigned char*>(text.data()); }

bool is_sealed_file(const Path& path) {
  if (size_of_file(path).value_or(0) < kSealedFileMagic.size()) return false;
  std::string start(kSealedFileMagic.size(), '\0');
  ignore_error("a subdirectory is not a sealed file",
               [&] { File(path, File::Mode::Read).read_at(0, start.data(), start.size()); });
  return start == kSealedFileMagic;
}

bool holds_sealed_data(const Path& directory) {
  return log_holds_sealed_records(directory / kLogFileName) ||
         std::ranges::any_of(list_directory(directory),
                             [&](const std::string& name) { return is_sealed_file(directory / name); });
}

}  // namespace

Sealer::Key::Key(std::string_view password, std::string_view salt) {
  if (sodium_init() < 0) fail(ErrorKind::Os, "Key derivation failed: the cipher library did not start");
  if (crypto_pwhash(bytes.data(), bytes.size(), password.empty() ? "" : password.data(), password.size(),
                    bytes_of(salt), kArgonPasses, kArgonMemory, crypto_pwhash_ALG_ARGON2ID13) != 0) {
    fail(ErrorKind::Os, "Key derivation failed: {}",
         password.size() > crypto_pwhash_PASSWD_MAX ? "password is too long" : "out of memory");
  }
}

Sealer::Key::~Key() { sodium_memzero(bytes.data(), bytes.size()); }

Sealer::Sealer() = default;

Sealer::Sealer(const Path& directory, std::optional<std::string_view> password) {
  const Path key_file = directory / kKeyFileName;
  if (path_exists(key_file)) {
    if (!password) fail(ErrorKind::Os, "This memory is encrypted and needs its password");
    check_key_file(key_file, *password);
  } else if (password) {
    if (holds_sealed_data(directory)) fail(ErrorKind::Os, "This memory is encrypted, but {} is missing", kKeyFileName);
    create_key_file(key_file, *password);
  }
  // Nothing may be sealed while a power cut could still take the salt away, even if an earlier open wrote it.
  if (has_key()) sync_directory(directory);
}

void Sealer::create_key_file(const Path& path, std::string_view password) {
  const std::string salt = random_bytes(kSaltSize);
  key_.emplace(password, salt);
  replace_file(path, std::string(kKeyFileMagic) + salt + seal(kCheckValue));
}

void Sealer::check_key_file(const Path& path, std::string_view password) {
  const std::string content = read_file(path);
  if (content.size() != kKeyFileSize || !content.starts_with(kKeyFileMagic)) {
    fail(ErrorKind::Os, "This memory is encrypted, but {} is damaged", kKeyFileName);
  }
  key_.emplace(password, content.substr(kKeyFileMagic.size(), kSaltSize));
  const std::string check = content.substr(kKeyFileMagic.size() + kSaltSize);
  if (!ignore_error("reported in plainer words", [&] { open(check); })) fail(ErrorKind::Os, "Wrong password");
}

bool Sealer::has_key() const { return key_.has_value(); }

std::string Sealer::seal(std::string_view plain) const {
  std::string sealed = random_bytes(kNonceSize);
  sealed.resize(plain.size() + kOverhead);
  crypto_aead_chacha20poly1305_ietf_encrypt(writable_bytes_of(sealed) + kNonceSize, nullptr, bytes_of(plain),
                                            plain.size(), nullptr, 0, nullptr, bytes_of(sealed),
                                            key_.value().bytes.data());
  return sealed;
}

std::string Sealer::open(std::string_view sealed) const {
  if (!key_) fail("This memory is encrypted, but {} is missing", kKeyFileName);
  if (sealed.size() < kOverhead) fail("Encrypted data too short");
  std::string plain(sealed.size() - kOverhead, '\0');
  if (crypto_aead_chacha20poly1305_ietf_decrypt(writable_bytes_of(plain), nullptr, nullptr,
                                                bytes_of(sealed) + kNonceSize, sealed.size() - kNonceSize, nullptr, 0,
                                                bytes_of(sealed), key_->bytes.data()) != 0) {
    fail("Decryption failed - invalid key or corrupted data");
  }
  return plain;
}

}  // namespace vesk
