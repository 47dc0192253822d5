# Sourced: the test stations, real broadcast software on loopback, started once per script.
#   stations_start WORK_DIR STATION_SRC BASE_PORT [KIND...]; stations_stop on exit.
# The station's page is a copy of STATION_SRC served on BASE_PORT (the program's own
# station host) by station_server.py, requests logged in $station_requests;
# station_page KIND [PAGE] points its <audio> at that kind's stream, or writes the page
# built with a player library (tests/stations/pages/PAGE.html) for it. page_server_stop
# and page_server_start [--fail-first N] take the page's web host down and up again.
# Icecast 2 on BASE_PORT+5 with one ffmpeg source client per mount (each a sine tone of
# its own frequency, so a test knows which station it hears), our SHOUTcast v1 imitation
# on BASE_PORT+6, a zeno-style redirector on 127.0.0.2:BASE_PORT+7 to the /zeno mount,
# and ffmpeg's live HLS written into the page's folder (hls/ and hls-fmp4/), served
# with the page. Each source client runs as encoders do at stations: when its
# connection goes it connects again, unless taken off the air (source_off).

_stations_dir= _stations_pids=() _page_server_pid= _page_port= _icecast_pid= _icecast_logs= _station_src=
icecast_port= shoutcast_port= redirect_port= station_requests=
stations_password=loopback-source

# name: frequency (Hz) and ffmpeg's output options for the Icecast mount /name
declare -A station_hz=([mp3]=440 [aac]=550 [aacp]=660 [vorbis]=770 [opus]=880 [zeno]=330
                       [shoutcast]=494 [hls]=990 [hls-fmp4]=1100)
declare -A _source_codec=(
    [mp3]="-c:a libmp3lame -b:a 128k -content_type audio/mpeg -f mp3"
    [zeno]="-c:a libmp3lame -b:a 128k -content_type audio/mpeg -f mp3"
    [aac]="-c:a aac -b:a 64k -content_type audio/aac -f adts"
    [aacp]="-c:a aac -b:a 48k -ar 24000 -content_type audio/aacp -f adts"
    [vorbis]="-c:a libvorbis -b:a 96k -content_type audio/ogg -f ogg"
    [opus]="-c:a libopus -b:a 64k -ar 48000 -content_type audio/ogg -f ogg")

_sine() {  # _sine HZ: ffmpeg's input options for a live tone at that frequency
    echo "-re -f lavfi -i sine=frequency=$1:sample_rate=44100 -ac 2"
}

_source_loop() {  # _source_loop NAME: an encoder that reconnects, as station encoders do
    local name=$1
    while :; do
        if [ ! -e "$_stations_dir/off-$name" ]; then
            # shellcheck disable=SC2046
            ffmpeg -nostdin -loglevel error $(_sine "${station_hz[$name]}") ${_source_codec[$name]} \
                "icecast://source:$stations_password@127.0.0.1:$icecast_port/$name" \
                2>>"$_stations_dir/source-$name.log" &
            echo $! >"$_stations_dir/source-$name.pid"
            wait $! || true
        fi
        sleep 0.5
    done
}

_hls_loop() {  # _hls_loop NAME DIR [SEGMENT OPTIONS]: a live playlist, as a packager writes one
    local name=$1 dir=$2
    shift 2
    mkdir -p "$dir"
    while :; do
        if [ ! -e "$_stations_dir/off-$name" ]; then
            # shellcheck disable=SC2046
            ffmpeg -nostdin -loglevel error $(_sine "${station_hz[$name]}") -c:a aac -b:a 64k \
                -f hls -hls_time 2 -hls_list_size 5 -hls_flags delete_segments "$@" \
                "$dir/live.m3u8" 2>>"$_stations_dir/source-$name.log" &
            echo $! >"$_stations_dir/source-$name.pid"
            wait $! || true
        fi
        sleep 0.5
    done
}

icecast_start() {
    local security="" attempt i
    # Icecast refuses to run as root; it drops to nobody as a packaged server does.
    [ "$(id -u)" -eq 0 ] &&
        security="<security><chroot>0</chroot><changeowner><user>nobody</user><group>nogroup</group></changeowner></security>"
    sed -e "s|@PORT@|$icecast_port|; s|@PASSWORD@|$stations_password|g" \
        -e "s|@LOGDIR@|$_icecast_logs|; s|@SECURITY@|$security|" \
        "$(dirname "${BASH_SOURCE[0]}")/icecast.xml.in" >"$_stations_dir/icecast.xml"
    # Icecast 2.4.4 was seen to crash now and then as it starts (a segmentation fault
    # right after its stats thread started): a station's operator starts it again.
    for attempt in 1 2 3; do
        icecast2 -c "$_stations_dir/icecast.xml" >>"$_stations_dir/icecast.out" 2>&1 &
        _icecast_pid=$!
        for i in $(seq 100); do
            _icecast_stats >/dev/null && return 0
            kill -0 "$_icecast_pid" 2>/dev/null || break
            sleep 0.1
        done
        wait "$_icecast_pid" 2>/dev/null || true
        echo "(Icecast ended as it started, attempt $attempt)"
    done
    echo "FAILED: Icecast did not start"; cat "$_stations_dir/icecast.out" "$_icecast_logs/error.log" 2>/dev/null
    return 1
}

# The server's own statistics, as XML: the admin page, which needs no XSLT.
_icecast_stats() {
    curl -sf -u "admin:$stations_password" "http://127.0.0.1:$icecast_port/admin/stats"
}

icecast_stop() {
    [ -n "$_icecast_pid" ] || return 0
    kill "$_icecast_pid" 2>/dev/null || true
    wait "$_icecast_pid" 2>/dev/null || true
    _icecast_pid=
}

mount_up() {  # mount_up NAME: the mount is on the air
    _icecast_stats 2>/dev/null | grep -q "<source mount=\"/$1\">"
}

# A stopped packager's last playlist stays behind, ended: only a new one counts.
playlist_up() {  # playlist_up DIR: a live playlist with at least two segments
    local segments
    segments=$(grep -c '^live' "$1/live.m3u8" 2>/dev/null || true)
    [ "${segments:-0}" -ge 2 ] && ! grep -q '^#EXT-X-ENDLIST' "$1/live.m3u8" 2>/dev/null
}

# An HLS packager stopped so writes its playlist's end marker.
source_off() {  # source_off NAME: the mount's encoder (or packager) stops and stays off
    touch "$_stations_dir/off-$1"
    kill "$(cat "$_stations_dir/source-$1.pid")" 2>/dev/null || true
}
source_on() { rm -f "$_stations_dir/off-$1"; }

# A drop of a station's source: off for SECONDS, then back on the air.
drop_source() {  # drop_source KIND SECONDS; the return's time in $returned
    source_off "$1"
    sleep "$2"
    source_on "$1"
    case $1 in
        hls*) poll 20 playlist_up "$_stations_dir/station/$1" || true ;;
        *) poll 20 mount_up "$1" || true ;;
    esac
    returned=$(now_ms)
}

stations_start() {  # stations_start WORK_DIR STATION_SRC BASE_PORT [KIND...]: all, or those
    _stations_dir=$(realpath -m "$1") _station_src=$2
    local station_dir="$_stations_dir/station" base=$3 name i here
    shift 3
    local kinds=("$@")
    ((${#kinds[@]})) || kinds=(mp3 zeno aac aacp vorbis opus shoutcast hls hls-fmp4)
    here=$(dirname "${BASH_SOURCE[0]}")
    icecast_port=$((base + 5)) shoutcast_port=$((base + 6)) redirect_port=$((base + 7))
    mkdir -p "$_stations_dir"
    cp -r "$_station_src" "$station_dir"
    station_requests="$_stations_dir/requests.log" _page_port=$base
    page_server_start
    # Its logs where the user it drops to can write them.
    _icecast_logs=$(mktemp -d /tmp/zavi-icecast.XXXXXX)
    [ "$(id -u)" -ne 0 ] || chown nobody:nogroup "$_icecast_logs"
    icecast_start || return 1
    for name in "${kinds[@]}"; do
        case $name in
            hls) _hls_loop hls "$station_dir/hls" & ;;
            hls-fmp4) _hls_loop hls-fmp4 "$station_dir/hls-fmp4" -hls_segment_type fmp4 & ;;
            shoutcast)
                /usr/bin/python3 "$here/shoutcast_v1.py" "$shoutcast_port" \
                    "${station_hz[shoutcast]}" --parent $$ & ;;
            *) _source_loop "$name" & ;;
        esac
        _stations_pids+=($!)
        if [ "$name" = zeno ]; then
            /usr/bin/python3 "$here/redirector.py" 127.0.0.2 "$redirect_port" \
                "http://127.0.0.1:$icecast_port/zeno" --parent $$ &
            _stations_pids+=($!)
        fi
    done
    for i in $(seq 150); do
        local ready=1
        for name in "${kinds[@]}"; do
            case $name in
                hls | hls-fmp4) playlist_up "$station_dir/$name" || ready=0 ;;
                shoutcast) curl -sf -o /dev/null "http://127.0.0.1:$shoutcast_port/" || ready=0 ;;
                *) mount_up "$name" || ready=0 ;;
            esac
        done
        grep -q '^listening$' "$station_requests" 2>/dev/null || ready=0
        [ "$ready" = 1 ] && return 0
        sleep 0.1
    done
    echo "FAILED: the stations did not come on the air"
    tail -n 5 "$_stations_dir"/source-*.log 2>/dev/null
    return 1
}

# The station's web host, serving the page and its libraries.
page_server_start() {  # page_server_start [--fail-first N]
    /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/station_server.py" "$_page_port" \
        "$_stations_dir/station" "$station_requests" --parent $$ "$@" &
    _page_server_pid=$!
    _stations_pids+=("$_page_server_pid")
}
page_server_stop() {
    kill "$_page_server_pid" 2>/dev/null || true
    wait "$_page_server_pid" 2>/dev/null || true
}
page_server_up() { curl -s -o /dev/null "http://127.0.0.1:$_page_port/"; }

stations_stop() {
    local pid file
    for pid in "${_stations_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for file in "$_stations_dir"/source-*.pid; do
        [ -e "$file" ] && kill "$(cat "$file")" 2>/dev/null || true
    done
    _stations_pids=()
    icecast_stop
    [ -z "$_icecast_logs" ] || rm -rf "$_icecast_logs"
}

# The station's page, its <audio> playing this kind's stream; or a page built with a
# player library, whose files it is served with (from the npm registry: scripts/setup.sh).
station_page() {  # station_page KIND [PAGE]
    local page=$_stations_dir/station/listenlive/zaviradio.html url
    url=$(station_url "$1")
    if [ -z "${2:-}" ]; then
        sed "s|src=\"stream.mp3\"|src=\"$url\"|" "$_station_src/listenlive/zaviradio.html" >"$page"
        return
    fi
    local pages lib=$_stations_dir/station/lib
    pages=$(dirname "${BASH_SOURCE[0]}")/pages
    mkdir -p "$lib"
    cp "$pages"/node_modules/howler/dist/howler.min.js "$pages"/node_modules/hls.js/dist/hls.min.js \
        "$pages"/node_modules/amplitudejs/dist/amplitude.min.js "$pages"/node_modules/plyr/dist/plyr.min.js \
        "$pages"/node_modules/plyr/dist/plyr.css "$pages"/node_modules/video.js/dist/video.min.js \
        "$pages"/node_modules/video.js/dist/video-js.min.css "$lib"/
    sed "s|@STREAM@|$url|" "$pages/$2.html" >"$page"
}

# The URL a station page uses for each kind.
station_url() {  # station_url KIND
    case $1 in
        shoutcast) echo "http://127.0.0.1:$shoutcast_port/;" ;;
        zeno) echo "http://127.0.0.2:$redirect_port/zeno-style-link" ;;
        hls) echo "/hls/live.m3u8" ;;
        hls-fmp4) echo "/hls-fmp4/live.m3u8" ;;
        *) echo "http://127.0.0.1:$icecast_port/$1" ;;
    esac
}
