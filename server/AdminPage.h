/*
 * Holds the moderator's page as one string constant, served by HttpFront. Its script calls refresh
 * once at load and then each second: it fetches /admin/rooms with the stored token, rebuilds the
 * room tables from the JSON, then reads /metrics as text and picks out a few counters. The room
 * request comes first because its 401 is what shows that a token is wrong. A button click posts to
 * a path made from the button's room, user and action, then refreshes at once.
 */
#pragma once
// The moderator's page served at /admin: one self-contained HTML page (no framework, no outside
// assets). It asks for the token, lists rooms and their users with kick, verify and unverify
// buttons over the moderator API, and shows live counters from /metrics.

namespace laga::server {

// The raw string ends at the first )PAGE" so the page must not contain that text, and the
// backslashes in the script reach the browser as written. The tables are replaced on each refresh,
// which is why one click handler sits on the rooms element and not on the buttons. Names pass
// through esc before they become HTML. On 401, api shows its own text and throws "401", which the
// callers leave alone. The metric names must match those of metricsText; a missing one shows as
// "?".
inline constexpr const char* kAdminPage = R"PAGE(<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>laga-server moderator</title>
<style>
body{font-family:sans-serif;margin:1.5em;background:#f6f3ee;color:#222}
table{border-collapse:collapse;margin:.5em 0}td,th{border:1px solid #bbb;padding:.25em .6em}
th{background:#e5ddd0}#error{color:#a00}.frozen{color:#888}button{margin-right:.3em}
#metrics span{display:inline-block;margin-right:1.2em}
</style></head><body>
<h1>Moderator</h1>
<form id="loginForm"><label>Token <input id="token" type="password" autocomplete="off"></label>
<button id="login" type="submit">Log in</button></form>
<p id="error"></p>
<div id="main" hidden>
<p id="metrics"></p>
<div id="rooms"></div>
</div>
<script>
"use strict";
let token = sessionStorage.getItem("lagaToken") || "";
const $ = id => document.getElementById(id);
function esc(s){return String(s).replace(/[&<>"']/g,c=>({"&":"&amp;","<":"&lt;",">":"&gt;",'"':"&quot;","'":"&#39;"}[c]));}
async function api(path, method){
  const r = await fetch(path,{method:method||"GET",headers:{"Authorization":"Bearer "+token}});
  if (r.status === 401){ $("error").textContent = "Wrong token."; $("main").hidden = true; throw new Error("401"); }
  if (!r.ok) throw new Error(path+": "+r.status);
  return r.json();
}
async function refresh(){
  if (!token) return;
  try {
    const rooms = await api("/admin/rooms");
    $("error").textContent = ""; $("main").hidden = false;
    let html = "";
    if (!rooms.length) html = "<p id='noRooms'>No rooms open.</p>";
    for (const room of rooms){
      html += "<h2>Room "+room.id+" &ldquo;"+esc(room.name)+"&rdquo; ("+room.users+"/"+room.maxUsers+
              (room.hasPin?", PIN":"")+(room.onDemand?", on demand":"")+(room.inviteOnly?", invite only":"")+")</h2>";
      html += "<table><tr><th>User</th><th>Name</th><th>Verified</th><th></th></tr>";
      for (const u of room.members){
        html += "<tr class='user"+(u.frozen?" frozen":"")+"' data-user='"+u.id+"'><td>"+u.id+"</td><td class='name'>"+esc(u.name)+
                (u.frozen?" (dropped)":"")+"</td><td class='verified'>"+(u.verified?"yes":"no")+"</td><td>"+
                "<button data-room='"+room.id+"' data-user='"+u.id+"' data-action='kick'>Kick</button>"+
                "<button data-room='"+room.id+"' data-user='"+u.id+"' data-action='verify'>Verify</button>"+
                "<button data-room='"+room.id+"' data-user='"+u.id+"' data-action='unverify'>Unverify</button></td></tr>";
      }
      html += "</table>";
    }
    $("rooms").innerHTML = html;
    const text = await (await fetch("/metrics")).text();
    const pick = n => { const m = text.match(new RegExp("^"+n+" (\\S+)$","m")); return m ? m[1] : "?"; };
    $("metrics").innerHTML = ["laga_rooms","laga_users","laga_datagrams_in_total","laga_datagrams_out_total",
      "laga_messages_in_total","laga_late_ticks_total"].map(n=>"<span id='m_"+n+"'>"+n.replace("laga_","")+": "+esc(pick(n))+"</span>").join("");
  } catch (e) { if (e.message !== "401") $("error").textContent = String(e); }
}
$("loginForm").addEventListener("submit", ev => {
  ev.preventDefault(); token = $("token").value.trim(); sessionStorage.setItem("lagaToken", token); refresh();
});
$("rooms").addEventListener("click", async ev => {
  const b = ev.target.closest("button[data-action]"); if (!b) return;
  try { await api("/admin/rooms/"+b.dataset.room+"/users/"+b.dataset.user+"/"+b.dataset.action, "POST"); }
  catch (e) { if (e.message !== "401") $("error").textContent = String(e); }
  refresh();
});
setInterval(refresh, 1000); refresh();
</script></body></html>
)PAGE";

}  // namespace laga::server
