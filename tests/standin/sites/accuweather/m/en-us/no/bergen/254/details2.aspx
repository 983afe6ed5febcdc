<!DOCTYPE html>
<html>
<head><title>Bergen, Norway - Day 2 - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; Bergen, Norway</div>
<div id="ctl00_Date">Day 2</div>
<div class="icon"><img src="/m/images/icons/2.png" alt=""></div>
<div class="row"><b>High</b>: 13°C</div>
