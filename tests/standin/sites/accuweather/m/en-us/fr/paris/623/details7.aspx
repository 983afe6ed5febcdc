<!DOCTYPE html>
<html>
<head><title>Paris, France - Day 7 - Stand-in Weather</title></head>
<body>
<div class="hdr"><a href="/m/Default.aspx">Home</a> &gt; Paris, France</div>
<div id="ctl00_Date">Day 7</div>
<div class="icon"><img src="/m/images/icons/18.png" alt=""></div>
<div class="row"><b>High</b>: 18°C</div>
<div class="row"><b>RealFeel</b>: 18°C</div>
<div class="row"><b>Wind</b>: ESE 12 km/h</div>
<div class="row"><b>Gusts</b>: 40 km/h</div>
<div class="row"><b>Precipitation</b>: 2 mm</div>
<div class="row"><b>Rain</b>: 2 mm</div>
<div class="row"><b>Snow</b>: 0 cm</div>
<div class="row"><b>UV Index</b> <img src="/m/images/Bars/5/2.png" alt=""></div>
<div class="sun"><span id="ctl00_Sunrise">: 6:34 AM</span>
<span id="ctl00_SunsetN">: 6:56 PM</span></div>
<div class="nav"><a href="details8.aspx">Next day</a></div>
</body>
</html>
