# Sourced by the GUI benchmarks for FONTS=noto: the programs see Debian's full Noto set
# (fonts-noto and every part it recommends, about 2,600 faces, as KDE and GNOME desktops have)
# through a private fontconfig file that adds it to the system's fonts, which stay as they are.
# The packages are fetched with apt-get download and unpacked once into NOTO_DIR (default
# /tmp/abacor-noto); later runs reuse them and the font cache made there.

# use_noto_fonts: prepares NOTO_DIR if needed and exports FONTCONFIG_FILE.
use_noto_fonts() {
  local dir=${NOTO_DIR:-/tmp/abacor-noto}
  local conf=$dir/fonts.conf
  if [ ! -s "$conf" ]; then
    mkdir -p "$dir/debs" "$dir/root" "$dir/cache"
    local parts
    parts=$(apt-cache depends fonts-noto | awk '/(Depends|Recommends): fonts-noto/ {print $2}')
    [ -n "$parts" ] || {
      echo "FONTS=noto: apt-cache knows no fonts-noto (run apt-get update)" >&2
      return 1
    }
    # shellcheck disable=SC2086 # one package a word
    (cd "$dir/debs" && apt-get download $parts >/dev/null) || {
      echo "FONTS=noto: could not download $parts" >&2
      return 1
    }
    local deb
    for deb in "$dir"/debs/*.deb; do dpkg -x "$deb" "$dir/root"; done
    cat >"$conf.new" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <include ignore_missing="no">/etc/fonts/fonts.conf</include>
  <dir>$dir/root/usr/share/fonts</dir>
  <cachedir>$dir/cache</cachedir>
</fontconfig>
EOF
    FONTCONFIG_FILE=$conf.new fc-cache -f >/dev/null
    mv "$conf.new" "$conf"
  fi
  export FONTCONFIG_FILE=$conf
  echo "fonts: $(fc-list | wc -l) faces (FONTS=noto, $conf)"
}
